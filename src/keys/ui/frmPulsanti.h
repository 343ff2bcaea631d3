#pragma once
// The keypad panel: the front of the project's terminal, one picture per key and one per LED, placed
// by the model's layout. Pointing at a key makes it the current key; Enter or a double click opens its
// macros; a click on a LED switches it on the current page.
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "keys/LayoutTastiera.h"
#include "keys/LedPagina.h"

class QFrame;
class QLabel;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::tasti::ui {

class frmPulsanti : public QWidget {
    Q_OBJECT
public:
    // The macro dialog of key n of the current page.
    using ApriMacro = std::function<void(int tasto)>;

    frmPulsanti(progetto::ui::DocumentoQt& documento, ApriMacro apriMacro, QWidget* parent = nullptr);
    ~frmPulsanti() override;

    // Whether the cross-reference window is open: it chose the current key, so the mouse leaves it be
    // (the arrow keys still move it).
    void ImpostaRiferimentiAperti(std::function<bool()> aperti) { riferimentiAperti_ = std::move(aperti); }

    // Builds the panel for the project's terminal model, then shows the LEDs of the current page.
    void CreaPulsantiTerminale();
    void AggiornaLedPagina();
    void PosizionaFocusPulsante();
    // True when the current key may carry macros; otherwise says so (285/286).
    bool MacroPulsanteAttiva();
    // Enter and the double click: the key macro editor on the current key, when it may carry macros.
    void ApriMacroPulsante();
    void ClickLed(int indice);

    const PianoPulsanti& Piano() const { return piano_; }
    const std::vector<StatoLed>& Led() const { return statoLed_; }
    // What the last build could not place, as it was reported.
    const std::vector<std::string>& Avvisi() const { return avvisi_; }
    // The panel's outer size for a model (pixels): the layout's, or the size a panel without a layout keeps.
    static QSize Dimensioni(const std::string& lineaModello, const std::string& domotica);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    enum class Scelta { Mouse, Tastiera };
    void Scegli(int tasto, Scelta da);
    void Avvisa(const QString& testo);

    progetto::ui::DocumentoQt& documento_;
    ApriMacro apriMacro_;
    std::function<bool()> riferimentiAperti_;
    int ascolto_ = 0;
    PianoPulsanti piano_;
    std::vector<StatoLed> statoLed_;
    std::vector<std::string> avvisi_;
    QFrame* frame_ = nullptr;
    QWidget* focus_ = nullptr;
    QLabel* avviso_ = nullptr;
    std::vector<QLabel*> tasti_;
    std::vector<QLabel*> led_;
    std::vector<QLabel*> sfondi_;
};

}  // namespace parvela::tasti::ui
