#pragma once
// A full disk as a test makes it: while the guard lives, writes that would take a file past `byte`
// bytes fail (and SIGXFSZ is ignored, so the writer sees the error instead of dying). The limit and
// the signal are put back when the guard goes, on every way out of the test.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace parvela::test {

class DiscoPieno {
public:
    explicit DiscoPieno(std::size_t byte) : segnale_(std::signal(SIGXFSZ, SIG_IGN)) {
        attivo_ = getrlimit(RLIMIT_FSIZE, &prima_) == 0;
        rlimit limite = prima_;
        limite.rlim_cur = static_cast<rlim_t>(byte);
        attivo_ = attivo_ && setrlimit(RLIMIT_FSIZE, &limite) == 0;
        EXPECT_TRUE(attivo_) << "the file-size limit could not be set";
    }
    ~DiscoPieno() { Togli(); }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

    // Ends the full disk before the guard goes.
    void Togli() {
        if (attivo_) setrlimit(RLIMIT_FSIZE, &prima_);
        if (segnale_ != SIG_ERR) std::signal(SIGXFSZ, segnale_);
        attivo_ = false;
        segnale_ = SIG_ERR;
    }
    bool Attivo() const { return attivo_; }

private:
    rlimit prima_{};
    void (*segnale_)(int);
    bool attivo_ = false;
};

}  // namespace parvela::test
