/*
 * Draws the default pictures of a data folder with QPainter on RGB32 images and writes each one
 * through saveImage, which encodes into memory first and then replaces the file in one commit with
 * QSaveFile. saveTile draws a bordered tile with centred, wrapped text; drawBanknote draws a
 * filled note, or a circle for a coin, with its value in the middle. drawStandInPictures writes
 * five fixed pictures and then one picture per entry of moneyPictureNames. A failed picture does
 * not stop the others: its relative name is collected and returned.
 */
#include "core/app/stand_in_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Writes the whole picture or nothing: the file is complete only when it is
// on disk (a full disk fails here instead of leaving an empty picture).
bool saveImage(const QImage& image, const QString& path, const char* format, int quality)
{
    // Encoding into a memory buffer first means that a format the encoder refuses, or any other
    // encoding failure, returns false before the target file is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality))
        return false;
    // QSaveFile writes to a temporary file and replaces path only on commit(). A short write ends
    // the && chain before commit, so the file is discarded and any earlier picture at path stays
    // as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Every picture text uses this one family at a size in pixels, so the size does not depend on the
// screen's resolution; bold is the default.
QFont pictureFont(int pixelSize, bool bold = true)
{
    QFont font(u"Noto Sans Thai"_s);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The border is a 3-pixel pen slightly darker than the ink (darker(110)), and the text is wrapped
// inside a rectangle inset 6 pixels. The format defaults to JPG, and 92 is the encoder quality.
bool saveTile(const QString& path, QSize size, QColor background, QColor ink, const QString& text, int pixelSize,
    const char* format = "JPG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(ink.darker(110), 3));
    // Insetting the rectangle by 3 pixels keeps the whole 3-pixel pen inside the image, so no part
    // of the border is clipped at the edges.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(3, 3, -3, -3), 10, 10);
    painter.setFont(pictureFont(pixelSize));
    painter.setPen(ink);
    painter.drawText(image.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.end();
    return saveImage(image, path, format, 92);
}

// On the 140×70 image a coin is a 64-pixel circle starting at x 38, so its centre is x 70, the
// middle of the width. A note is a rounded 134×58 rectangle. Coins get 18-pixel text and notes
// 24-pixel text.
bool drawBanknote(const QString& path, const QString& value, QColor colour, bool coin)
{
    QImage image(QSize(140, 70), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 2));
    painter.setBrush(colour);
    if (coin)
        painter.drawEllipse(QRectF(38, 3, 64, 64));
    else
        painter.drawRoundedRect(QRectF(3, 6, 134, 58), 6, 6);
    painter.setPen(Qt::black);
    painter.setFont(pictureFont(coin ? 18 : 24));
    painter.drawText(image.rect(), Qt::AlignCenter, value);
    painter.end();
    return saveImage(image, path, "JPG", 92);
}

}  // namespace

const QStringList& moneyPictureNames()
{
    static const QStringList names = {
        u"1000"_s, u"500"_s, u"100"_s, u"50"_s, u"20"_s, u"10"_s, u"5"_s, u"2"_s, u"1"_s, u"05"_s, u"025"_s};
    return names;
}

bool drawButtonPicture(const QString& path, const QString& caption, int colourIndex)
{
    static const QColor palette[] = {QColor(0x1e88e5), QColor(0x43a047), QColor(0xe53935), QColor(0xfb8c00),
        QColor(0x8e24aa), QColor(0x00897b), QColor(0x6d4c41), QColor(0x3949ab)};
    // The index wraps around the eight colours, so an index of 9 gives the same colour as an index
    // of 1.
    const QColor colour = palette[colourIndex % int(std::size(palette))];
    return saveTile(path, QSize(120, 90), colour, Qt::white, caption, 18);
}

QStringList drawStandInPictures(const QString& dataFolder)
{
    QStringList failed;
    auto check = [&](bool ok, const QString& file) {
        if (!ok)
            failed << file;
    };
    // Paths are made by plain concatenation, so dataFolder must already end with a separator. A
    // subfolder such as picture/ or pict_money/ that does not exist makes the open fail, and the
    // file is reported in the returned list.
    const QString folder = dataFolder;
    check(saveTile(folder + u"picture/temp.jpg"_s, QSize(240, 180), QColor(0xeceff1), QColor(0x607d8b),
              u"ไม่มีรูป\nNo picture"_s, 22),
        u"picture/temp.jpg"_s);
    {
        // black.jpg is a plain dark fill with no text, encoded at quality 90 instead of 92.
        QImage black(QSize(1024, 712), QImage::Format_RGB32);
        black.fill(QColor(0x101418));
        check(saveImage(black, folder + u"black.jpg"_s, "JPG", 90), u"black.jpg"_s);
    }
    check(saveTile(folder + u"pict_help.jpg"_s, QSize(160, 120), QColor(0xfff8e1), QColor(0xf57f17),
              u"Korvel\nช่วยเหลือ"_s, 20),
        u"pict_help.jpg"_s);
    check(saveTile(folder + u"business.jpg"_s, QSize(240, 120), QColor(0xe3f2fd), QColor(0x0d47a1),
              u"Korvel\nร้านค้าของฉัน"_s, 24),
        u"business.jpg"_s);
    // logo.bmp is the only picture written as BMP; all the others are JPG.
    check(saveTile(folder + u"logo.bmp"_s, QSize(120, 120), Qt::white, QColor(0x0d47a1), u"LOGO"_s, 28, "BMP"),
        u"logo.bmp"_s);

    // Eleven colours, one for each entry of moneyPictureNames and in the same order: index i picks
    // both the name and the colour.
    static const QColor noteColours[] = {QColor(0xbcaaa4), QColor(0xce93d8), QColor(0xef9a9a), QColor(0x90caf9),
        QColor(0xa5d6a7), QColor(0xffe082), QColor(0xe0e0e0), QColor(0xe0e0e0), QColor(0xe0e0e0), QColor(0xffcc80),
        QColor(0xffcc80)};
    const QStringList& names = moneyPictureNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // The first five names ("1000" to "20") are drawn as notes, and from index 5 ("10") on
        // they are drawn as coins.
        const bool coin = i >= 5;
        // The file names "05" and "025" carry no decimal point, so their labels are written out as
        // "0.50" and "0.25"; every other label is the name itself.
        const QString label = name == u"05"_s ? u"0.50"_s : name == u"025"_s ? u"0.25"_s : name;
        check(drawBanknote(folder + u"pict_money/"_s + name + u".jpg"_s, label, noteColours[i], coin),
            u"pict_money/"_s + name + u".jpg"_s);
    }
    return failed;
}

}  // namespace korvel
