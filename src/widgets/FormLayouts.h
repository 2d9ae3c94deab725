#pragma once
// The few layout shapes the dialogs are made of, so that a form's code reads
// as the rows and columns it shows.
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <initializer_list>
#include <utility>

namespace kobaru {

// A leading control at its natural width and a field that takes the rest.
inline QHBoxLayout* FieldRow(QWidget* lead, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(lead);
    row->addWidget(field, 1);
    return row;
}

// Controls side by side at the left of the row.
inline QHBoxLayout* RowAtLeft(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    return row;
}

// Controls side by side at the right of the row.
inline QHBoxLayout* RowAtRight(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets) row->addWidget(widget);
    return row;
}

// Captions in the first column, their controls in the second; the space
// left over goes to a third, empty column.
inline QGridLayout* CaptionGrid(std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
    auto* grid = new QGridLayout;
    int line = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(caption, line, 0);
        grid->addWidget(control, line, 1);
        ++line;
    }
    grid->setColumnStretch(2, 1);
    return grid;
}

inline QLabel* Caption(const QString& text) { return new QLabel(text); }

}  // namespace kobaru
