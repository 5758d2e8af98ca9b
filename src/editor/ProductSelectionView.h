/*
 * Declares the invoice product-selection step as a widget tied to one AddWarrantyController, with
 * private helpers that build its header, info bar, product rows and buttons and refresh them. The
 * accessors hand out the child widgets so other code can reach the buttons, labels and rows
 * directly; each pointer field starts as null.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kestrova {

class AddWarrantyController;
class ProductSelectionRow;

// The products found on an invoice, to keep or leave out before adding them in one go.
class ProductSelectionView : public QWidget {
    Q_OBJECT
public:
    explicit ProductSelectionView(AddWarrantyController &controller, QWidget *parent = nullptr);

    // Returns the list by value, so a caller's copy is not affected when the view later changes
    // its own list.
    QList<ProductSelectionRow *> rows() const { return m_rows; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *editManuallyButton() const { return m_editManually; }
    QWidget *infoBar() const { return m_infoBar; }
    QLabel *storeLabel() const { return m_store; }
    QLabel *dateLabel() const { return m_date; }

private:
    QWidget *buildHeader();
    QWidget *buildInfoBar();
    QWidget *buildButtons();
    void rebuildRows();
    void refresh();

    // Held by reference, so the controller must outlive the view.
    AddWarrantyController &m_controller;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<ProductSelectionRow *> m_rows;
    QWidget *m_infoBar = nullptr;
    QLabel *m_store = nullptr;
    QLabel *m_date = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_editManually = nullptr;
};

} // namespace kestrova
