/*
 * Paints a PreparedReport on any paged device. Layout units are scaled by the device's logical
 * dpi, and each page's placed items are drawn by kind, with newPage between pages. A QPrinter gets
 * the full-page flag, page layout and document name; other devices get only the page layout.
 * writePdf runs the same path on a QPdfWriter.
 */
#include "ui/print/report_render.h"

#include "core/app/fonts.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextOption>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Layout units to device pixels.
struct DeviceScale {
    qreal x;
    qreal y;
    // Each coordinate is scaled on its own axis: at 1200 dpi, x is 12.5, so a left edge of 40
    // units lands at 500 pixels.
    QRectF map(const QRectF& r) const { return QRectF(r.left() * x, r.top() * y, r.width() * x, r.height() * y); }
};

void paintText(QPainter& painter, const ReportItem& item, const QRectF& target)
{
    painter.setFont(documentFont(item.pointSize, item.bold));
    // Wrapped text uses the wrap mode wrappedTextHeight measured with, so the lines fit the room
    // the layout gave them.
    if (item.wrap) {
        QTextOption option(item.alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(target, item.text, option);
        return;
    }
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Single-line text longer than the box is cut at the right with an ellipsis.
    const QString shown = metrics.elidedText(item.text, Qt::ElideRight, target.width());
    painter.drawText(target, int(item.alignment) | Qt::TextSingleLine, shown);
}

// The picture scaled to fit the box, keeping its proportions, at the box's top-left.
void paintImage(QPainter& painter, const QImage& image, const QRectF& target)
{
    if (image.isNull())
        return;
    QSizeF size = image.size();
    // The scaled size may be narrower or shorter than the box, and it is anchored at the box's
    // top-left.
    size.scale(target.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(target.topLeft(), size), image);
}

void paintItem(QPainter& painter, const PlacedItem& placed, const DeviceScale& scale)
{
    const ReportItem& item = placed.item;
    if (!item.visible)
        return;
    const QRectF target = scale.map(placed.rect);
    switch (item.kind) {
    case ReportItem::Kind::Text:
        if (!item.text.isEmpty())
            paintText(painter, item, target);
        break;
    case ReportItem::Kind::Frame:
        // Pen width scales with x only: 0.8 units at 1200 dpi is 10 pixels.
        painter.setPen(QPen(Qt::black, item.penWidth * scale.x));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
        break;
    case ReportItem::Kind::Line:
        painter.setPen(QPen(Qt::black, item.penWidth * scale.x));
        // Only the top edge is drawn; the rect's height is ignored.
        painter.drawLine(target.topLeft(), target.topRight());
        break;
    case ReportItem::Kind::Image: paintImage(painter, item.image, target); break;
    }
}

}  // namespace

void preparePrinter(const PreparedReport& report, QPrinter& printer)
{
    // Full page is needed because placed rects already include the margins.
    printer.setFullPage(true);
    printer.setPageLayout(report.pageLayout);
    printer.setDocName(report.title);
}

bool paintReport(const PreparedReport& report, QPagedPaintDevice& device)
{
    // Printers also need the full-page flag and the document name, which only preparePrinter sets.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        preparePrinter(report, *printer);
    else
        device.setPageLayout(report.pageLayout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    // Logical dpi over 96 gives the pixels per layout unit on each axis.
    const DeviceScale scale {device.logicalDpiX() / kReportUnitsPerInch, device.logicalDpiY() / kReportUnitsPerInch};
    for (int i = 0; i < report.pageCount(); ++i) {
        // A failed page break stops painting and reports failure; a report with no pages only
        // begins and ends the painter.
        if (i > 0 && !device.newPage())
            return false;
        for (const PlacedItem& placed : report.pages[i].items)
            paintItem(painter, placed, scale);
    }
    return painter.end();
}

bool writePdf(const PreparedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title);
    writer.setCreator(u"Korvel"_s);
    // Success also requires the file to exist afterwards.
    return paintReport(report, writer) && QFile::exists(path);
}

}  // namespace korvel
