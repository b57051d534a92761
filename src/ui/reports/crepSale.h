#pragma once

#include "ui/reports/register_report.h"

namespace korvel {

// The staff register: the rows of sale.
class Trepsale : public RegisterReport {
    Q_OBJECT
public:
    explicit Trepsale(QWidget* parent = nullptr);
    static RegisterTexts texts();
};

}  // namespace korvel
