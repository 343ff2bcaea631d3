#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "device/Trasmissione.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace parvela::device::ui {

// The transfer window: model, file, bytes to send and sent, progress and the two status panels.
// It cannot be closed by the user; the transfer shows and hides it.
class frmTrasmetti : public QDialog, public VistaTrasferimento {
    Q_OBJECT
public:
    explicit frmTrasmetti(QWidget* parent = nullptr);

    QLabel* Lbl1[10];
    QLabel* LblInfo[5];
    QProgressBar* PBar1;
    QLabel* LblPerc;
    QLabel* StBarPanel[2];
    QLabel* LblNota;
    void ChangeLangTrasmetti();

    void Titolo(const std::string& t) override;
    void Mostra(bool visibile) override;
    void Stato(const std::string& s) override;
    void Porta(const std::string& s) override;
    void Info(int indice, const std::string& testo) override;
    void Barra(int minimo, int massimo, int valore) override;
    void Percentuale(const std::string& p) override;
    void Dettaglio(const std::string& d) override;
    void Attesa(const std::string& testo) override;
    void Nota(const std::string& testo) override;

protected:
    void reject() override {}  // no close box: only the transfer ends it

private:
    void ContaAttesa();
    QTimer* orologio_;
    QElapsedTimer attesaDa_;
    QString testoAttesa_;
};

// The same view over a wait or progress window of the main window: the step line, the detail
// (countdown, line sent) line and, when there is one, the progress bar.
class VistaAttesa : public VistaTrasferimento {
public:
    VistaAttesa(QWidget* finestra, QLabel* passo, QLabel* dettaglio, QProgressBar* barra = nullptr);
    void Mostra(bool visibile) override;
    void Stato(const std::string& s) override;
    void Dettaglio(const std::string& d) override;
    void Barra(int minimo, int massimo, int valore) override;

private:
    QWidget* finestra_;
    QLabel* label1_;
    QLabel* label2_;
    QProgressBar* barra_;
};

}  // namespace parvela::device::ui
