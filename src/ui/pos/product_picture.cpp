/*
 * Loads a product's picture into a label, scaled to the label's current size with its proportions
 * kept. When productPicturePath gives no path or the file does not load, it falls back to the
 * folder's temp.jpg and shows the caller's missing text. If that fails too, the label gets a null
 * pixmap and shows no picture.
 */
#include "ui/pos/product_picture.h"

#include "core/app/app_state.h"
#include "core/registry/product_rules.h"

#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace korvel {

void showProductPicture(QLabel* image, QLabel* fileName, const QString& proNo, const QString& missing)
{
    const QString folder = appState().data_folder + u"picture/"_s;
    // A code that would lead out of the picture folder has no picture.
    const auto path = productPicturePath(appState().data_folder, proNo);
    QPixmap picture;
    if (path && picture.load(*path)) {
        // Shows the code plus ".jpg", not the loaded path.
        fileName->setText(proNo + u".jpg"_s);
    } else {
        fileName->setText(missing);
        picture.load(folder + u"temp.jpg"_s);
    }
    image->setPixmap(
        picture.isNull() ? picture : picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace korvel
