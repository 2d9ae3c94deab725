#pragma once
// The "レジスタ" tab: the registers as the stop left them, changed ones in
// red, the status register's bits T, S, Q, M and its interrupt mask beneath
// "sr". Floating-point registers are there when the program's CPU has them
// (the snapshot holds them then). A step sets the texts of the rows in place,
// so the list keeps where the user scrolled it.
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debug/DebugState.h"

namespace kobaru {

class RegistersPanel final : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { kName, kValue };
    explicit RegistersPanel(QWidget* parent = nullptr);

    void ShowRegisters(const std::vector<RegisterValue>& registers);

private:
    void ShowStatusBits(QTreeWidgetItem* sr, const std::string& value);

    std::vector<std::string> names_;
    std::optional<std::uint32_t> previousSr_;
};

// The value of a register as the debugger writes it ("0x000000f0"); nullopt
// when it is no number of 32 bits.
std::optional<std::uint32_t> RegisterNumber(const std::string& value);

}  // namespace kobaru
