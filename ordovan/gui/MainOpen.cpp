// The main window's quick ways back to an army: the recent armies and a file dropped on it.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <algorithm>

#include "common/qt/Prompts.h"
#include "ordovan/core/Settings.h"
#include "ordovan/gui/Main.h"

namespace ordovan {

// Makes one action for each recent army slot, used both as a window shortcut and as an entry of
// Load's context menu. Texts are filled in later by ShowRecent.
void TForm1::BuildRecent() {
    for (std::size_t i = 0; i < kRecentArmies; ++i) {
        auto* action = new QAction(this);
        // Slot 0 gets Ctrl+1. One digit key to a slot works for nine slots at most.
        action->setShortcut(QKeySequence(QString("Ctrl+%1").arg(i + 1)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, i] { OpenRecent(i); });
        // The menu exists only while it is open; adding the action to the window keeps its
        // shortcut working at other times.
        addAction(action);
        RecentActions.push_back(action);
    }
    // Load's click and look stay as they are; its context menu lists the recent armies.
    FileLoadBut->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FileLoadBut, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::size_t shown = ShowRecent();
        QMenu menu(this);
        menu.setObjectName("RecentArmies");
        for (std::size_t i = 0; i < shown; ++i)
            menu.addAction(RecentActions[i]);
        // Qt shows nothing for an empty menu, so a disabled line says why there is nothing to
        // choose.
        if (menu.isEmpty())
            menu.addAction("No recent army lists")->setEnabled(false);
        menu.exec(FileLoadBut->mapToGlobal(at));
    });
}

std::size_t TForm1::ShowRecent() {
    const std::vector<std::filesystem::path> files = RecentArmies();
    for (std::size_t i = 0; i < RecentActions.size() && i < files.size(); ++i) {
        const QString path = QString::fromStdString(files[i].string());
        // Slot 0 holding north.ovn reads "&1 north.ovn". The name is put in last, so that a %1 or
        // %2 inside it is not taken for a place to fill.
        RecentActions[i]->setText(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        RecentActions[i]->setToolTip(path);
    }
    return std::min(files.size(), RecentActions.size());
}

// The list is read again at the time of the call, so a slot with no army behind it any more does
// nothing.
void TForm1::OpenRecent(std::size_t index) {
    const std::vector<std::filesystem::path> files = RecentArmies();
    if (vars_.CatalogMissing || index >= files.size())
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(files[index], ec)) {
        ForgetArmy(files[index]);
        prompts_.Tell(this, "RECENT ARMY LIST GONE",
                      "The army list \"" + QString::fromStdString(files[index].string()) +
                          "\" is no longer there; it was taken off the recent army lists.");
        return;
    }
    OpenArmy(QString::fromStdString(files[index].string()));
}

void TForm1::OpenArmy(const QString& path) {
    // The catalogue is checked first, so MayReplaceArmy is not called when no army could be loaded
    // anyway.
    if (vars_.CatalogMissing || !MayReplaceArmy())
        return;
    LoadArmy(path);
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    // Takes any drag with URLs; their number and kind are judged at the drop, where the player can
    // be told the reason.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    e->acceptProposedAction();
    if (urls.size() != 1) {
        prompts_.Tell(this, "DROP REFUSED", "Drop one army list file at a time.");
        return;
    }
    if (!urls.first().isLocalFile()) {
        prompts_.Tell(this, "DROP REFUSED",
                      "Only a file on this computer can be opened, not " +
                          urls.first().toDisplayString() + ".");
        return;
    }
    // Whatever its name: older saves have no ".ovn".
    OpenArmy(urls.first().toLocalFile());
}

}  // namespace ordovan
