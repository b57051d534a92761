#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// Draws the pictures a new data folder needs, so every screen finds the files
// it loads: the product stand-in picture/temp.jpg, black.jpg, pict_help.jpg,
// business.jpg, logo.bmp and the banknotes and coins of pict_money/.
// Returns the files it could not write.
QStringList drawStandInPictures(const QString& dataFolder);

// A picture for a quick-sale button: a coloured tile with the caption.
bool drawButtonPicture(const QString& path, const QString& caption, int colourIndex);

// The banknote and coin picture names of pict_money/ ("1000" ... "025").
const QStringList& moneyPictureNames();

}  // namespace korvel
