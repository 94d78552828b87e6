#pragma once
// The main window's two looks at the army as a whole, each in a window of its own that follows
// the document while it is open: the army check (what makes the army not legal) and the
// catalogue changes (how the army differs from its catalogue, with repairs made through the
// document).

#include <QObject>

#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ComVars.h"

class QWidget;

namespace ordovan {

class ArmyCheckWindow;
class CatalogueChangesWindow;

class ArmyReviews : public QObject {
    Q_OBJECT
public:
    ArmyReviews(QWidget* owner, const ComVars& vars, ArmyDocument& document);

    void ShowCheck();
    // Shows the catalogue changes; `onlyWhenAny` (after a load): only when there are any.
    void ShowChanges(bool onlyWhenAny = false);

private:
    void Update();

    QWidget* owner_;
    const ComVars& vars_;
    ArmyDocument& document_;
    ArmyCheckWindow* check_ = nullptr;
    CatalogueChangesWindow* changes_ = nullptr;
};

}  // namespace ordovan
