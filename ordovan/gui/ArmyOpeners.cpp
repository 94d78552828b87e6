/*
 * Turns shortcuts, menu choices, dropped files and the start-up file into a path for one callback,
 * open_. The recent armies are asked for afresh at each use: an action holds only a position in
 * that list, and a text that Show() brings up to date. Open() therefore goes by the list as it
 * stands at that moment, whatever the action's text says.
 */
#include "ArmyOpeners.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Settings.h"
#include "ordovan/gui/LoadMessages.h"

namespace ordovan {

ArmyOpeners::ArmyOpeners(QWidget* window, QPushButton* loadButton, korvath::Prompts& prompts,
                         std::function<void(const QString&)> open)
    : QObject(window), window_(window), prompts_(prompts), open_(std::move(open)) {
    for (std::size_t i = 0; i < kRecentArmies; ++i) {
        // The text stays empty until Show() names the action; position 0 gets Ctrl+1.
        QAction* action = korvath::AddWindowAction(window, QString(),
                                                   {QKeySequence(QString("Ctrl+%1").arg(i + 1))});
        connect(action, &QAction::triggered, this, [this, i] { Open(i); });
        Actions.push_back(action);
    }
    // Load's click and look stay as they are; its context menu lists the recent armies.
    loadButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(loadButton, &QWidget::customContextMenuRequested, this,
            [this, loadButton](const QPoint& at) {
                // The texts are renewed before the menu is built. QMenu does not take ownership of
                // the actions in Actions, so they outlive this local menu; choosing one triggers
                // it and so reaches Open().
                const std::size_t shown = Show();
                QMenu menu(window_);
                menu.setObjectName("RecentArmies");
                for (std::size_t i = 0; i < shown; ++i)
                    menu.addAction(Actions[i]);
                if (menu.isEmpty())
                    menu.addAction("No recent army lists")->setEnabled(false);
                menu.exec(loadButton->mapToGlobal(at));
            });
}

std::size_t ArmyOpeners::Show() {
    const std::vector<std::filesystem::path> files = RecentArmies();
    for (std::size_t i = 0; i < Actions.size() && i < files.size(); ++i) {
        const QString path = QString::fromStdString(files[i].string());
        // The number goes in first and the name last, so that a "%1" within a file name is not
        // taken for a place to fill. The "&" makes the digit the menu key.
        Actions[i]->setText(
            QString("&%1 %2").arg(i + 1).arg(korvath::ShortenedName(QFileInfo(path).fileName())));
        Actions[i]->setToolTip(path);
    }
    // With 3 files and 8 actions this gives 3; the other actions keep the text they had.
    return std::min(files.size(), Actions.size());
}

void ArmyOpeners::Open(std::size_t index) {
    const std::vector<std::filesystem::path> files = RecentArmies();
    if (index >= files.size())
        return;
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be looked up counts as gone, like a
    // missing one or a folder.
    if (!std::filesystem::is_regular_file(files[index], ec)) {
        ForgetArmy(files[index]);
        prompts_.Tell(window_, "RECENT ARMY LIST GONE",
                      "The army list \"" + QString::fromStdString(files[index].string()) +
                          "\" is no longer there; it was taken off the recent army lists.");
        return;
    }
    open_(QString::fromStdString(files[index].string()));
}

void ArmyOpeners::Drop(const QList<QUrl>& urls) {
    const korvath::Result<QString> file = DroppedArmyFile(urls);
    if (file.ok())
        open_(file);
    else
        prompts_.Tell(window_, "DROP REFUSED", QString::fromStdString(file.error));
}

void ArmyOpeners::OpenAtStart(const std::optional<QString>& army, bool recovered) {
    if (!army)
        return;
    if (!recovered) {
        open_(*army);
        return;
    }
    const std::filesystem::path file = AbsoluteArmyPath(army->toStdString());
    // Remembered before Show(), so that the first action already names this file when the message
    // points to it.
    RememberArmy(file);
    Show();
    prompts_.Tell(window_, "ARMY LIST NOT OPENED",
                  "The army list \"" + QString::fromStdString(file.string()) +
                      "\" was not opened: the recovered army took its place. It is first "
                      "among the recent army lists: Ctrl+1 opens it.");
}

}  // namespace ordovan
