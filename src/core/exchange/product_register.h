#pragma once

#include "core/app/lang.h"
#include "core/reports/report_rows.h"

namespace korvel {

// The product register: the products with their stock, the goods-received
// lines of one product with the stock of each line's lot, and the two export
// files (every product column for other programs, code and name for a
// barcode-label program).
enum class ProductSearch { Name, PartOfName, Code, PartOfCode, Group, All };
enum class ProductOrder { Name, Code, Group };

// m_pro_total (the opening quantity plus the stock over all lots), an empty
// m_price_in, then every column of product in table order. Products without
// the ordering value come first; equal values keep the order of the
// engine's lists (pagedListOrder).
ReportQuery productRegisterQuery(Engine engine, ProductSearch search, const QString& text, ProductOrder order);
// The barcode list: m_pro_total and m_price_in empty, PRO_NO, PRO_NAME, for
// the same products in the same order.
ReportQuery barcodeListQuery(Engine engine, ProductSearch search, const QString& text, ProductOrder order);
// Every goods-received line of a product, each with m_pro_total, the stock
// of its lot (a line without a lot belongs to no lot and shows 0).
ReportQuery productLotsQuery(const QString& proNo);

// The export files in the data folder's CSV folder, by screen language:
// Thai names for Thai, English names otherwise.
QString productCsvPath(const QString& dataFolder, Lang lang);
QString barcodeCsvPath(const QString& dataFolder, Lang lang);

}  // namespace korvel
