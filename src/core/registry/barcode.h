#pragma once

#include "core/app/lang.h"

#include <QString>

#include <optional>

// The barcodes a label sheet prints: EAN-13 and Code 128.
namespace korvel {

enum class BarcodeKind { Ean13, Code128 };

// The check digit of the first twelve digits of an EAN-13 code.
int ean13CheckDigit(QStringView twelveDigits);

// Whether a text can be printed as the barcode: EAN-13 needs thirteen digits
// whose last is the check digit; Code 128 one to eighty printable ASCII
// characters. nullopt when it can; else the message to show.
std::optional<Tr> barcodeRefusal(BarcodeKind kind, const QString& text);

}  // namespace korvel
