#pragma once

#include <QString>

class QLabel;

namespace korvel {

// Shows a product's picture, data_folder + "picture/" + pro_no + ".jpg",
// scaled into `image`, with its file name in `fileName`; when it cannot be
// loaded, the stand-in "picture/temp.jpg" with the text `missing`.
void showProductPicture(QLabel* image, QLabel* fileName, const QString& proNo, const QString& missing);

}  // namespace korvel
