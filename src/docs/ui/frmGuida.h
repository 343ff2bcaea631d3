#pragma once
#include <QWidget>
#include <string>

class QTextBrowser;

namespace parvela::docs::ui {

// The program's help viewer: the shipped pages in a browser with contents, back and forward.
class frmGuida : public QWidget {
    Q_OBJECT
public:
    explicit frmGuida(QWidget* padre = nullptr);
    // Shows a topic's page in the UI language; a missing page is said in the viewer itself.
    void MostraArgomento(const std::string& argomento);
    // Title and buttons in the interface language.
    void Didascalie();
    const std::string& Argomento() const { return argomento_; }
    QTextBrowser* txtGuida;

protected:
    void changeEvent(QEvent* e) override;

private:
    std::string argomento_;
    // The interface language the page shown was chosen in.
    int offsetPagina_ = -1;
};

// Opens the one help viewer (made on first use, beside `padre`) at a topic and brings it forward.
frmGuida* ApriGuida(QWidget* padre, const std::string& argomento);

}  // namespace parvela::docs::ui
