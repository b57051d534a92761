#pragma once

#include "core/registry/product_sets.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace korvel {

class Db;
class ProductListModel;
class TextRowsModel;

// The product set editor (suit, suit1): the sets with their code and name,
// the lines of the set shown, and a product panel that adds or edits a line.
//
// Normal state: set Add, Edit, Delete, the navigator and Print enabled, Save
// and Cancel disabled, the lines shown. Editing state (Add, Edit): the
// reverse, with an empty page in place of the lines. The product panel is
// visible exactly while a line is being added or edited.
class Tfsuit_product : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    explicit Tfsuit_product(QWidget* parent = nullptr);
    ~Tfsuit_product() override;

    Mode setMode() const { return m_setMode; }
    Mode lineMode() const { return m_lineMode; }
    QString currentSetCode() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createLayout();
    void createModel();
    void configureWidgets();

    void readSets(const QString& codeToShow);
    void showSet(int row);
    void showLines(std::optional<qint64> lineToShow);
    void showCurrentLine();
    void setEditing(bool editing);
    void setLineButtons(bool enabled);

    void addSet();
    void editSet();
    void saveSet();
    void cancelSet();
    void deleteSet();
    void checkCodeLeft();

    void addLine();
    void editLine();
    void deleteLine();
    void saveLine();
    void cancelLine();
    void openProductList();
    void searchChoiceChanged();
    void searchEntered();
    void productRowClicked(int row);
    void loadProduct(const QString& proNo);

    std::unique_ptr<Db> m_db;
    QList<std::pair<QString, QString>> m_sets;
    QList<SetLine> m_lines;
    int m_setRow = -1;
    Mode m_setMode = Mode::Normal;
    Mode m_lineMode = Mode::Normal;
    QString m_loadedProduct;

    QTableView* m_setGrid = nullptr;
    TextRowsModel* m_setModel = nullptr;
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_priorButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_lastButton = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_exitButton = nullptr;

    QStackedWidget* m_linesArea = nullptr;
    QLabel* m_lineCode = nullptr;
    QLabel* m_lineName = nullptr;
    QTableView* m_lineGrid = nullptr;
    TextRowsModel* m_lineModel = nullptr;
    QPushButton* m_lineAddButton = nullptr;
    QPushButton* m_lineEditButton = nullptr;
    QPushButton* m_lineDeleteButton = nullptr;

    QFrame* m_productPanel = nullptr;
    QComboBox* m_searchChoice = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_productGrid = nullptr;
    std::unique_ptr<ProductListModel> m_products;
    QLabel* m_productCode = nullptr;
    QLabel* m_productName = nullptr;
    QLabel* m_productUnit = nullptr;
    QLabel* m_productGroup = nullptr;
    QLabel* m_productTax = nullptr;
    QLabel* m_productStock = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_price = nullptr;
    QPushButton* m_lineSaveButton = nullptr;
    QPushButton* m_lineCancelButton = nullptr;
};

}  // namespace korvel
