#include "dialogs/Choosers.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/InstalledFamily.h"

namespace kobaru {

namespace {

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(24, 14);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Whether the dialog's answer is the font it was opened with.
bool SameChoice(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.bold() == b.bold() &&
           a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

}  // namespace

std::optional<TextFont> QtFontColorChoosers::ChooseResultFont(const TextFont& current) {
    // Qt's font dialog offers no text colour, so it is embedded next to a
    // colour button to give the effects the pane's font carries.
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("フォント"));
    // Opened on the family that is drawn, so the dialog does not fall back
    // to some other family (and face) it happens to list first.
    QFont shown = current.font;
    shown.setFamily(InstalledFamily(current.font.family()));
    auto* fonts = new QFontDialog(shown, &dialog);
    fonts->setWindowFlags(Qt::Widget);
    QFontDialog::FontDialogOptions options =
        QFontDialog::NoButtons | QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog;
    // Fixed-pitch fonts only, unless that would hide the pane's own font.
    if (QFontDatabase::isFixedPitch(shown.family()) ||
        !QFontDatabase::families().contains(shown.family()))
        options |= QFontDialog::MonospacedFonts;
    fonts->setOptions(options);
    fonts->setCurrentFont(shown);

    QColor color = current.color;
    auto* colorButton = new QPushButton(Swatch(color), QStringLiteral("色(&C)..."), &dialog);
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(color, &dialog);
        if (!picked.isValid()) return;
        color = picked;
        colorButton->setIcon(Swatch(color));
    });

    auto* row = new QHBoxLayout;
    row->addWidget(colorButton);
    row->addStretch();
    row->addWidget(OkCancel(&dialog));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(row);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont picked = fonts->currentFont();
    // OK without a change changes nothing: the stored family stays.
    if (SameChoice(picked, shown)) return TextFont{current.font, color};
    return TextFont{picked, color};
}

std::optional<QColor> QtFontColorChoosers::ChooseColor(const QColor& current) {
    const QColor picked = QColorDialog::getColor(current, parent_);
    if (!picked.isValid()) return std::nullopt;
    return picked;
}

std::optional<int> QtFontColorChoosers::ChooseFontSize(const QFont& current) {
    // Only the size can be chosen, so the dialog shows the size column alone.
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("フォント"));
    auto* size = new QSpinBox(&dialog);
    size->setRange(1, 512);
    size->setValue(current.pointSize() > 0 ? current.pointSize() : 9);
    auto* sizes = new QListWidget(&dialog);
    for (int points : QFontDatabase::standardSizes()) {
        sizes->addItem(QString::number(points));
        if (points == size->value()) sizes->setCurrentRow(sizes->count() - 1);
    }
    QObject::connect(sizes, &QListWidget::currentTextChanged, size,
                     [size](const QString& text) { size->setValue(text.toInt()); });
    auto* label = new QLabel(QStringLiteral("サイズ(&S):"), &dialog);
    label->setBuddy(size);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(size);
    layout->addWidget(sizes);
    layout->addWidget(OkCancel(&dialog));

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return size->value();
}

}  // namespace kobaru
