/*
 * Decides whether a text can be printed as an EAN-13 or a Code 128 barcode, and returns either
 * nullopt or the refusal message to show. For EAN-13, barcodeRefusal first checks for thirteen
 * ASCII digits. Only then does it ask ean13CheckDigit for the digit the first twelve give, so the
 * digit routine never gets other characters from it.
 */
#include "core/registry/barcode.h"

using namespace Qt::StringLiterals;

namespace korvel {

int ean13CheckDigit(QStringView twelveDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12 && i < twelveDigits.size(); ++i) {
        const int digit = twelveDigits[i].digitValue();
        // From the left, the digits in odd places weigh 1, in even places 3.
        sum += (i % 2 == 0) ? digit : 3 * digit;
    }
    // The outer modulo turns a 10 into 0. Example: 400638133393 weighs 20 + 3 × 23 = 89, which
    // gives (10 − 9) % 10 = 1.
    return (10 - sum % 10) % 10;
}

std::optional<Tr> barcodeRefusal(BarcodeKind kind, const QString& text)
{
    if (kind == BarcodeKind::Ean13) {
        // The explicit character range accepts ASCII digits only, which QChar::digitValue alone
        // would not.
        const bool digits =
            text.size() == 13 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits)
            return Tr {u"รหัส EAN-13 ต้องเป็นตัวเลข 13 หลัก : "_s + text, u"An EAN-13 code needs 13 digits: "_s + text,
                u"ລະຫັດ EAN-13 ຕ້ອງເປັນຕົວເລກ 13 ຫຼັກ : "_s + text};
        if (text[12].digitValue() != ean13CheckDigit(QStringView(text).left(12)))
            return Tr {u"เลขตรวจสอบของรหัส EAN-13 ไม่ถูกต้อง : "_s + text,
                u"The check digit of the EAN-13 code is wrong: "_s + text,
                u"ເລກກວດສອບຂອງລະຫັດ EAN-13 ບໍ່ຖືກຕ້ອງ : "_s + text};
        return std::nullopt;
    }
    const bool printable = !text.isEmpty() && text.size() <= 80
                           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    if (!printable)
        return Tr {u"รหัส Code 128 ต้องเป็นตัวอักษรภาษาอังกฤษ ตัวเลข หรือเครื่องหมาย : "_s + text,
            u"A Code 128 code takes printable ASCII characters only: "_s + text,
            u"ລະຫັດ Code 128 ຕ້ອງເປັນຕົວອັກສອນອັງກິດ ຕົວເລກ ຫຼື ເຄື່ອງໝາຍ : "_s + text};
    return std::nullopt;
}

}  // namespace korvel
