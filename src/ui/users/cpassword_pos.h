#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace korvel {

class Db;

// The salesperson prompt of the till: who sells this bill. It accepts when a
// login name and password match an account exactly (letter case counts) and
// then names that account's staff as the current salesperson; the third
// failed attempt closes it refused.
class Tpassword_pos : public QDialog {
    Q_OBJECT
public:
    explicit Tpassword_pos(QWidget* parent = nullptr);
    ~Tpassword_pos() override;

    // Opens the prompt modally; true when a salesperson was accepted
    // (sale_person_no and sale_person_name then name them).
    static bool askSalesperson(QWidget* parent);

    bool accepted() const { return result() == QDialog::Accepted; }
    int failures() const { return m_failures; }

    static constexpr int kMaxFailures = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void configureWidgets();
    void checkSalesperson();

    std::unique_ptr<Db> m_db;
    int m_failures = 0;
    QLineEdit* m_userName = nullptr;        // Edit1
    QLineEdit* m_password = nullptr;        // Edit2
    QPushButton* m_acceptButton = nullptr;  // Button1
};

}  // namespace korvel
