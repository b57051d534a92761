#pragma once

#include "core/app/lang.h"
#include "ui/app/captions.h"

#include <QList>
#include <QStringList>

#include <array>

// The captions and messages of the quick sale screen in its three languages.
namespace korvel::pos_quick_texts {

const QList<Caption>& captions();

// The window title: the tax system of the bills it makes (1 lump-sum, 2 VAT).
const Tr& title(int kind);

// Column headings of the sale grid and of the two search grids.
const QList<Tr>& lineColumns();
const QList<Tr>& productColumns();
const QList<Tr>& billListColumns();
const QList<Tr>& customerColumns();

// The search page's order label: by code or by name.
const Tr& productOrderByCode();
const Tr& productOrderByName();
const Tr& pictureNotFound();

extern const Tr customerNotFound;
extern const Tr customerNotFoundFromSearch;
extern const Tr productNotFound;
extern const Tr quickButtonNotFound;
Tr notEnoughStock(const QString& available);
extern const Tr saveFailed;
extern const Tr percentFailed;
extern const Tr repriceFailed;
extern const Tr deleteLineQuestion;
extern const Tr deleteLineTitle;
extern const Tr deleteLineCancelled;
extern const Tr closeQuestion;
extern const Tr badQuantity;
extern const Tr badPercent;
extern const Tr badCashDiscount;
// The lines no longer reach the cash discount: it is now `amount`.
Tr cashDiscountLowered(const QString& amount);

// ---- The end of a sale ----

// The cash page's label over the amounts when the page opens.
const Tr& amountsLabelOnOpening();
// The label over the amounts, and the message naming the rate, for each item
// of the currency list (index 0, the home currency, names no rate).
const std::array<Tr, 3>& amountsLabels();
const std::array<Tr, 3>& rateMessages();

extern const Tr endSaleQuestion;
extern const Tr endSaleTitle;
extern const Tr endSaleFailed;
extern const Tr cashNotEnough;
extern const Tr cashError;
extern const Tr rateMissing;
extern const Tr printQuestion;
extern const Tr printTitle;
extern const Tr holdQuestion;
extern const Tr holdTitle;
extern const Tr holdFailed;
extern const Tr heldBillGone;
// Continue while another bill is open: hold that one first?
Tr swapHeldQuestion(const QString& openNumber, const QString& heldNumber);
extern const Tr reprintEmpty;
extern const Tr deleteBillQuestion;
extern const Tr resyncFailed;
extern const Tr billDeleted;
extern const Tr deleteBillFailed;
extern const Tr noDrawer;

}  // namespace korvel::pos_quick_texts
