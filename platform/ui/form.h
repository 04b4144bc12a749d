#pragma once
// Building blocks of the entry forms: a caption label right of its input, with
// the label as the input's buddy, so a reader (and a script) finds the input by
// its caption.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/text.h"

namespace ui {

template <typename Input>
Input* addRow(QFormLayout* form, const QString& caption, Input* input, const QString& suffix = {}) {
    QLabel* label = makeLabel(caption);
    label->setBuddy(input);
    if (suffix.isEmpty()) {
        form->addRow(label, input);
    } else {
        auto* row = new QHBoxLayout;
        row->addWidget(input, 1);
        row->addWidget(makeLabel(suffix));
        form->addRow(label, row);
    }
    return input;
}

inline QFormLayout* makeForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

}  // namespace ui
