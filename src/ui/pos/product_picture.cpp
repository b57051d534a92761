#include "ui/pos/product_picture.h"

#include "core/app/app_state.h"

#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace korvel {

void showProductPicture(QLabel* image, QLabel* fileName, const QString& proNo, const QString& missing)
{
    const QString folder = appState().data_folder + u"picture/"_s;
    const QString name = proNo + u".jpg"_s;
    QPixmap picture;
    if (!proNo.isEmpty() && picture.load(folder + name)) {
        fileName->setText(name);
    } else {
        fileName->setText(missing);
        picture.load(folder + u"temp.jpg"_s);
    }
    image->setPixmap(
        picture.isNull() ? picture : picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace korvel
