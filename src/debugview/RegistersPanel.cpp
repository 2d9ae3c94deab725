/*
 * Fills a tree with one top-level row per register, in the order given, and hangs the status bits
 * beneath the row named "sr". ShowRegisters is the entry: it rebuilds the rows only when the list
 * of names differs, then writes the values by index. The value of sr goes through RegisterNumber
 * to be split into bits, and previousSr_ carries it to the next call, where single bits are
 * compared with it.
 */
#include "debugview/RegistersPanel.h"

#include <QHeaderView>

#include "debug/GdbRecords.h"
#include "debugview/PanelLook.h"
#include "widgets/WindowFonts.h"

namespace kobaru {

// 0xFFFFFFFF passes as 4294967295, while -1 and 0x100000000 give nullopt, so the cast cannot drop
// bits.
std::optional<std::uint32_t> RegisterNumber(const std::string& value) {
    const std::optional<long long> number = IntegerOf(value);
    if (!number || *number < 0 || *number > 0xFFFFFFFFLL) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

RegistersPanel::RegistersPanel(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Registers"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("名前"), QStringLiteral("値")});
    SetUpPanelTree(this);
    header()->resizeSection(kName, 90);
}

void RegistersPanel::ShowRegisters(const std::vector<RegisterValue>& registers) {
    std::vector<std::string> names;
    names.reserve(registers.size());
    for (const RegisterValue& reg : registers) names.push_back(reg.name);
    // The loop below takes row i for registers[i], which holds only while names and order are the
    // same. clear() deletes the bits under sr too.
    if (names != names_) {
        clear();
        for (const RegisterValue& reg : registers) {
            auto* item = new QTreeWidgetItem(this);
            SetCell(item, kName, reg.name);
            item->setFont(kValue, FixedPitchFont());
        }
        names_ = std::move(names);
    }
    std::optional<std::uint32_t> sr;
    for (std::size_t i = 0; i < registers.size(); ++i) {
        const RegisterValue& reg = registers[i];
        QTreeWidgetItem* item = topLevelItem(static_cast<int>(i));
        SetCell(item, kValue, reg.value);
        item->setForeground(kValue, reg.changed ? ChangedBrush() : QBrush());
        if (reg.name == "sr") {
            ShowStatusBits(item, reg.value);
            sr = RegisterNumber(reg.value);
        }
    }
    // Set after the loop, as ShowStatusBits still compares with the value of the call before.
    // Without a readable sr this becomes nullopt, and the next call marks no bit as changed.
    previousSr_ = sr;
}

void RegistersPanel::ShowStatusBits(QTreeWidgetItem* item, const std::string& value) {
    const std::optional<std::uint32_t> sr = RegisterNumber(value);
    if (!sr) {
        qDeleteAll(item->takeChildren());
        return;
    }
    const StatusRegisterBits bits = DecodeStatusRegister(*sr);
    const std::optional<StatusRegisterBits> before =
        previousSr_ ? std::optional(DecodeStatusRegister(*previousSr_)) : std::nullopt;
    struct Field {
        const char* name;
        int value;
        int previous;
    };
    const Field fields[] = {
        {"T", bits.t, before ? before->t : bits.t},
        {"S", bits.s, before ? before->s : bits.s},
        {"Q", bits.q, before ? before->q : bits.q},
        {"M", bits.m, before ? before->m : bits.m},
        {"IMASK", bits.interruptMask, before ? before->interruptMask : bits.interruptMask},
    };
    // True for a new sr row and after a value that was no number. Otherwise the rows are reused
    // and stay open or closed as the user left them.
    const bool fresh = item->childCount() != static_cast<int>(std::size(fields));
    if (fresh) qDeleteAll(item->takeChildren());
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        QTreeWidgetItem* bit = fresh ? new QTreeWidgetItem(item) : item->child(static_cast<int>(i));
        bit->setText(kName, QString::fromLatin1(fields[i].name));
        bit->setText(kValue, QString::number(fields[i].value));
        bit->setFont(kValue, FixedPitchFont());
        bit->setForeground(kValue,
                           fields[i].value != fields[i].previous ? ChangedBrush() : QBrush());
    }
    if (fresh) item->setExpanded(true);
}

}  // namespace kobaru
