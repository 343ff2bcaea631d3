#pragma once
// The page-link bar of the main window: for the page being edited, the keys that change page and the
// page each leads to. For display only: nothing in it answers a click.
#include <QWidget>
#include <array>
#include <vector>

#include "project/BarraLink.h"

class QLabel;

namespace parvela::shell::ui {

class BarraLinkPagina : public QWidget {
    Q_OBJECT
public:
    explicit BarraLinkPagina(QWidget* padre = nullptr);

    // Hides every picture and label, then shows the links given; with none, `seVuota` says why the bar
    // is empty and how links are made.
    void Mostra(const std::vector<progetto::VoceLink>& voci, const QString& seVuota = {});

    // Made by the first Mostra.
    std::array<QLabel*, 6> imgLink{};
    std::array<QLabel*, 14> lblLinkFunz{};
    std::array<QLabel*, 14> lblLink{};
    QLabel* lblNessunLink = nullptr;

private:
    void Prepara();
};

}  // namespace parvela::shell::ui
