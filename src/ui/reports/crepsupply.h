#pragma once

#include "ui/reports/register_report.h"

namespace korvel {

// The supplier register: the rows of supply.
class Trepsupply : public RegisterReport {
    Q_OBJECT
public:
    explicit Trepsupply(QWidget* parent = nullptr);
    static RegisterTexts texts();
};

}  // namespace korvel
