// The army list window's copy, cut and paste of units and squads, and dragging them in the
// tree: the clipboard carries the records (ArmyClipboard) and their text; the document places
// them by its rules and says why when they do not fit.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeView>

#include <unistd.h>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/Main.h"

namespace ordovan {

using korvath::ToDisplay;

namespace {

// Which window a drag came from and what it carries, so that a drop into the same window
// moves the records instead of copying them.
constexpr const char* kOriginMimeType = "application/x-korvath-ordovan-origin";

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The node of level `level` (1 unit, 0 group) a node stands under, or the node itself.
QModelIndex AncestorAt(const ArmyTreeModel& model, QModelIndex node, int level) {
    while (node.isValid() && model.LevelOf(node) > level)
        node = node.parent();
    return model.LevelOf(node) == level ? node : QModelIndex();
}

}  // namespace

QMimeData* TForm1::RecordsData(const QModelIndex& node) {
    const std::optional<Selected> record = RecordAt(node);
    if (!record)
        return nullptr;
    const auto [unit, squad] = *record;
    const ClipboardCopy copy =
        squad != nullptr ? CopySquad(vars_, *unit, *squad) : CopyUnit(vars_, *unit);
    auto* data = new QMimeData;
    data->setData(squad != nullptr ? kSquadMimeType : kUnitsMimeType, Bytes(copy.records));
    data->setText(QString::fromUtf8(Bytes(copy.text)));
    data->setData(kOriginMimeType, QString("%1 %2 %3 %4")
                                       .arg(::getpid())
                                       .arg(reinterpret_cast<quintptr>(this))
                                       .arg(unit->Id)
                                       .arg(squad != nullptr ? squad->Id : 0)
                                       .toLatin1());
    return data;
}

void TForm1::CopyClick() {
    if (QMimeData* data = RecordsData(CurrentNode()))
        QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::CutClick() {
    const QModelIndex node = CurrentNode();
    QMimeData* data = RecordsData(node);
    if (data == nullptr)
        return;
    QGuiApplication::clipboard()->setMimeData(data);
    TakeOut(node);
}

void TForm1::TakeOut(const QModelIndex& node) {
    if (const std::optional<Selected> record = RecordAt(node))
        record->squad != nullptr ? document_.CutSquad(*record->unit, *record->squad)
                                 : document_.CutUnit(*record->unit);
}

void TForm1::PasteClick() {
    if (vars_.CatalogMissing)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return;
    if (!data->hasFormat(kUnitsMimeType) && !data->hasFormat(kSquadMimeType)) {
        if (data->hasText())
            PasteTextClick();  // an army's text, as Ctrl+Shift+V pastes it
        return;
    }
    const QModelIndex node = CurrentNode();
    PlaceRecords(*data, node, -1, false);
}

TForm1::DropPlan TForm1::PlanDrop(const QMimeData& data, Qt::DropAction action,
                                  const QModelIndex& node, int row) const {
    // A move within this window moves the records themselves.
    const QList<QByteArray> origin = data.data(kOriginMimeType).split(' ');
    const bool ours = origin.size() == 4 && origin[0].toLongLong() == ::getpid() &&
                      origin[1].toULongLong() == reinterpret_cast<quintptr>(this);
    return PlanPlacing(data, node, row, ours && action == Qt::MoveAction,
                       ours ? origin[2].toULongLong() : 0, ours ? origin[3].toULongLong() : 0);
}

TForm1::DropPlan TForm1::PlanPlacing(const QMimeData& data, const QModelIndex& node, int row,
                                     bool move, RecordId unitId, RecordId squadId) const {
    DropPlan plan;
    plan.squad = data.hasFormat(kSquadMimeType);
    plan.move = move;
    const QModelIndex unitNode = AncestorAt(*TreeModel, node, 1);
    plan.unit = unitNode.isValid() ? UnitAtNode(unitNode) : nullptr;
    if (plan.squad) {
        if (plan.unit == nullptr) {
            plan.refusal.Fail("Select the " + vars_.UnitWord + " the " + vars_.SquadWord +
                              " goes into.");
        } else if (move) {
            plan.from = FindUnit(unitId);
            plan.movedSquad =
                plan.from != nullptr ? FindRecord(plan.from->Squads, squadId) : nullptr;
            plan.nothing = plan.movedSquad == nullptr;
        } else {
            plan.records = ReadClipboardSquad(vars_, View(data.data(kSquadMimeType)));
        }
        return plan;
    }
    // Into the group of the node, after the unit the node stands under (a drop between
    // units: before the unit at `row`); with no node, each to the group it came from.
    const QModelIndex groupNode = AncestorAt(*TreeModel, node, 0);
    const RecordId g = groupNode.isValid() ? TreeModel->RecordOf(groupNode) : kGroupCount;
    plan.group = g < kGroupCount ? static_cast<int>(g) : -1;
    const Chain<UnitRec>* chain = ChainAtNode(node);
    if (plan.unit != nullptr && chain != nullptr)
        plan.at = chain->IndexOf(plan.unit) + 1;
    else if (row >= 0)
        plan.at = static_cast<std::size_t>(row);
    if (move) {
        plan.from = FindUnit(unitId);
        plan.nothing = plan.from == nullptr || plan.group < 0;
    } else {
        plan.records = ReadClipboardUnits(vars_, View(data.data(kUnitsMimeType)));
    }
    return plan;
}

korvath::Outcome TForm1::PlanRefusal(const DropPlan& plan) const {
    if (plan.nothing)
        return korvath::Outcome::Failed("");
    if (!plan.refusal.ok())
        return plan.refusal;
    if (!plan.move && !plan.records.ok())
        return korvath::Outcome::Failed(plan.records.error);
    if (plan.squad)
        return plan.move ? document_.CanMoveSquad(*plan.from, *plan.movedSquad, *plan.unit)
                         : document_.CanPasteSquad(plan.records, *plan.unit);
    return plan.move ? document_.CanMoveUnit(*plan.from, plan.group)
                     : document_.CanPasteUnits(plan.records, plan.group);
}

std::optional<std::string> TForm1::DropRefusal(const QMimeData& data, Qt::DropAction action,
                                               const QModelIndex& parent, int row) const {
    // A drag carries one unit or squad: judging it again at each move costs little.
    const korvath::Outcome refusal = PlanRefusal(PlanDrop(data, action, parent, row));
    return refusal.ok() ? std::nullopt : std::optional(refusal.error);
}

bool TForm1::DropRecords(const QMimeData& data, Qt::DropAction action, const QModelIndex& parent,
                         int row) {
    return Place(PlanDrop(data, action, parent, row));
}

bool TForm1::PlaceRecords(const QMimeData& data, const QModelIndex& node, int row, bool move,
                          RecordId unitId, RecordId squadId) {
    return Place(PlanPlacing(data, node, row, move, unitId, squadId));
}

bool TForm1::Place(DropPlan plan) {
    if (const korvath::Outcome refusal = PlanRefusal(plan); !refusal.ok()) {
        if (!refusal.error.empty())
            prompts_.Tell(this, "PASTE REFUSED", ToDisplay(refusal.error));
        return false;
    }
    PlaceResult placed;
    if (plan.squad)
        placed = plan.move ? document_.MoveSquad(*plan.from, *plan.movedSquad, *plan.unit)
                           : document_.PasteSquad(std::move(plan.records), *plan.unit);
    else
        placed = plan.move ? document_.MoveUnit(*plan.from, plan.group, plan.at)
                           : document_.PasteUnits(std::move(plan.records), plan.group, plan.at);
    if (!placed.ok()) {
        prompts_.Tell(this, "PASTE REFUSED", ToDisplay(placed.error));
        return false;
    }
    // What was placed becomes the selected node.
    if (placed.squad != nullptr)
        SelectNode(2, placed.squad->Id);
    else if (placed.unit != nullptr)
        SelectNode(1, placed.unit->Id);
    return true;
}

const UnitRec* TForm1::FindUnit(RecordId id) const {
    for (const Chain<UnitRec>& chain : vars_.GroupList) {
        if (const UnitRec* unit = FindRecord(chain, id))
            return unit;
    }
    return nullptr;
}

}  // namespace ordovan
