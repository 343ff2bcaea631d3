#pragma once
// The project text table: every text of the current language, one per row, for editing in place,
// exchange with a CSV file and writing back into the project with "Applica".
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"
#include "text/TabellaTesti.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolBar;

namespace parvela::text::ui {

class AnteprimaStringa;
class DelegatoTesti;
class ModelloTesti;

class frmTabellaStringhe : public QDialog {
    Q_OBJECT
public:
    frmTabellaStringhe(progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& terminale,
                       QWidget* parent = nullptr);
    ~frmTabellaStringhe() override;

    // The toolbar commands by button key: Esci, Applica, Esporta, Importa, Prima, Precedente,
    // Successiva, Ultima.
    void Comando(const std::string& chiave);
    const std::vector<std::string>& Righe() const { return righe_; }
    bool TabellaModificata() const { return stato_.Modificata(); }
    QTableView* Vista() const { return vista_; }
    void ImpostaTesto(int riga, const std::string& testo);  // row from 1, as an in-place edit would

    // Tests answer the file dialogs: the chosen path, or the empty text for a cancel.
    static std::function<std::string(bool salva)>& RispostaFile();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void Costruisci();
    void ChangeLangTabStringhe();
    void Aggiorna_Anteprima();
    void VaiARiga(int riga, bool inCima);
    void EsportaTabStringhe();
    void ImportaTabStringhe();
    void Applica();
    bool PuoChiudere();
    std::string ScegliFile(bool salva);
    bool Cirillico() const;

    progetto::DocumentoProgetto& documento_;
    progetto::ProfiloTerminale terminale_;
    int lingua_ = 1;
    std::string nomeLingua_;
    std::vector<std::string> righe_;
    StatoTabella stato_;
    int setCaratteri_ = 0;
    bool chiusuraConfermata_ = false;
    bool vuota_ = false;  // no texts: one row with an empty Id

    QToolBar* toolbar_ = nullptr;
    std::map<std::string, QAction*> pulsanti_;
    QPushButton* cmdSpeciali_ = nullptr;
    QLabel *lblLingua_ = nullptr, *lblAnteprima_ = nullptr;
    QRadioButton* optTastiera_[2]{};
    AnteprimaStringa* anteprima_ = nullptr;
    QTableView* vista_ = nullptr;
    ModelloTesti* modello_ = nullptr;
    DelegatoTesti* delegato_ = nullptr;
};

// Opens the window on the document (modal, without a nested loop); nullptr when there is no display.
frmTabellaStringhe* ApriTabellaStringhe(QWidget* parent, progetto::DocumentoProgetto& documento,
                                        const progetto::ProfiloTerminale& terminale);
// The window open now, if any.
frmTabellaStringhe* TabellaStringheAperta();

}  // namespace parvela::text::ui
