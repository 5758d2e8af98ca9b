/*
 * Checks what Return and keypad Enter do to each kind of focusable widget, with the application's
 * style and key filter installed by this suite's main. Each KeyCase has a factory that builds a
 * Scene. The Scene owns its window, names the widget to focus, and may also record what the widget
 * shows, spy on the widget's own signal, or point at a dialog whose default button accepts. The
 * parameterised test shows and activates the window, focuses the widget and clicks the key at the
 * application's focus widget. It then compares the shown value, the signal count and the dialog
 * result with the case's expectations, checking each only where the Scene has it.
 */
#include "core/WarrantyViewModel.h"
#include "detail/RepairShopRow.h"
#include "detail/SheetCloseButton.h"
#include "detail/TileButton.h"
#include "editor/AttachmentThumbnail.h"
#include "editor/PrimaryButton.h"
#include "editor/ProductSelectionRow.h"
#include "library/AddButtonView.h"
#include "library/ContentController.h"
#include "library/ContentView.h"
#include "library/LibraryFixtures.h"
#include "library/NavigationButton.h"
#include "library/SegmentedControl.h"
#include "library/SidebarView.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/ViewModeToggle.h"
#include "library/WarrantyGridView.h"
#include "library/WarrantyListModel.h"
#include "support/PlainSheets.h"
#include "support/PrivateQtSettings.h"
#include "ui/AlertBox.h"
#include "ui/FileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// What one case opens: a window holding the widget that gets the key.
struct Scene {
    // window and focus are not owned here; they stay valid only while owner keeps the window
    // alive.
    Scene(std::shared_ptr<void> owner, QWidget *window, QWidget *focus)
        : owner(std::move(owner))
        , window(window)
        , focus(focus)
    {
    }

    // The window and whatever it needs, for as long as the case runs.
    std::shared_ptr<void> owner;
    // The top-level widget that is shown and activated. It is kept alive by owner, not by this
    // pointer.
    QWidget *window = nullptr;
    // The widget given focus before the key. For library cases it is the control picked out of the
    // library view.
    QWidget *focus = nullptr;
    // What the widget holds: a field's text, a box's check, a dialog's chosen file.
    std::function<QString()> shown;
    // The widget's own answer to the key (clicked, toggled, activated, returnPressed…).
    std::shared_ptr<QSignalSpy> answer;
    // A dialog whose default button accepts it.
    QDialog *dialog = nullptr;
};

// A window that may close and delete itself before the case ends.
std::shared_ptr<void> own(QWidget *window)
{
    // The shared_ptr holds null and never points at the window; only its deleter touches it.
    // Deleting through a QPointer means a window that already deleted itself reads as null, and
    // deleting null does nothing.
    return std::shared_ptr<void>(nullptr, [window = QPointer<QWidget>(window)](void *) { delete window; });
}

// QSignalSpy cannot be copied, but Scene is passed and returned by value, so the spy lives behind
// a shared_ptr.
template <typename Sender, typename Signal> std::shared_ptr<QSignalSpy> spy(Sender *sender, Signal signal)
{
    return std::make_shared<QSignalSpy>(sender, signal);
}

// A plain top-level window with no default button, so the only observable reaction is the
// control's own signal or text.
Scene inWindow(QWidget *control)
{
    // The layout reparents control into window, so deleting the window through own also deletes
    // the control.
    auto *window = new QWidget;
    (new QVBoxLayout(window))->addWidget(control);
    return Scene(own(window), window, control);
}

// `control` in a dialog whose default button "OK" accepts it.
Scene inDialog(QWidget *control)
{
    auto *dialog = new QDialog;
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(control);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // The default button is the one the dialog clicks for a Return or Enter that the focused
    // widget leaves unhandled. Each case's accepts flag records whether that should happen.
    ok->setDefault(true);
    // accept sets the dialog's result to Accepted, which the test reads back through
    // Scene::dialog.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ok);
    Scene scene{own(dialog), dialog, control};
    scene.dialog = dialog;
    return scene;
}

// One template covers QLineEdit and the spin and date boxes because each has text(). Any edit the
// key made would show up as changed text.
template <typename Field> Scene lineField(Scene scene, Field *field)
{
    scene.shown = [field] { return field->text(); };
    return scene;
}

template <typename Edit> Scene textEdit(Edit *edit)
{
    edit->setPlainText(QStringLiteral("Garantie étendue"));
    // With the cursor at the end, a new line inserted by the key lands after the text. The test
    // then expects exactly before plus '\n', e.g. "Garantie étendue\n".
    edit->moveCursor(QTextCursor::End);
    Scene scene = inDialog(edit);
    scene.shown = [edit] { return edit->toPlainText(); };
    return scene;
}

Scene comboBox(bool editable)
{
    auto *box = new QComboBox;
    box->addItems({QStringLiteral("Darty"), QStringLiteral("Fnac")});
    // When editable, the box's own line edit takes the key. The edit text "Boulanger" matches
    // neither item, so currentText shows the typed text rather than a list entry.
    box->setEditable(editable);
    if (editable)
        box->setEditText(QStringLiteral("Boulanger"));
    Scene scene = inDialog(box);
    scene.shown = [box] { return box->currentText(); };
    return scene;
}

template <typename Button> Scene checkable(Button *button)
{
    Scene scene = inDialog(button);
    // Mapping the check state to text lets the generic shown comparison catch a key that toggled
    // the button.
    scene.shown = [button] { return button->isChecked() ? QStringLiteral("coché") : QStringLiteral("vide"); };
    return scene;
}

template <typename View> Scene itemView(View *view)
{
    // The model is parented to the view, so it is deleted with it.
    auto *model = new QStringListModel({QStringLiteral("Darty"), QStringLiteral("Fnac")}, view);
    view->setModel(model);
    // Row 1 is made current so the view has an item for the key to activate; the activated spy
    // expects one emission.
    view->setCurrentIndex(model->index(1, 0));
    Scene scene = inWindow(view);
    scene.answer = spy(view, &QAbstractItemView::activated);
    return scene;
}

// One of our buttons, focused in a dialog whose default button is another.
Scene button(QAbstractButton *control)
{
    // StrongFocus lets setFocus succeed on custom buttons as well, and the test asserts that it
    // did.
    control->setFocusPolicy(Qt::StrongFocus);
    // OK stays the dialog's default. Because these cases leave accepts false, the test checks that
    // the focused button took the key rather than OK.
    Scene scene = inDialog(control);
    scene.answer = spy(control, &QAbstractButton::clicked);
    return scene;
}

// The library window with three warranties, as the keyboard tests build it.
struct Library {
    Library()
    {
        // Hands the three warranties to the controller as its first list.
        controller.setWarranties(store);
        view.resize(1200, 800);
    }

    // Members are built in declaration order and destroyed in reverse. The locale therefore exists
    // before the view and outlives it.
    test::FrenchLocale french;
    WarrantyList store{test::warrantyWithDays(QStringLiteral("Télé"), 100, WarrantyCategory::tv),
                       test::warrantyWithDays(QStringLiteral("Four"), 5, WarrantyCategory::appliance),
                       test::warrantyWithDays(QStringLiteral("Vieux"), -20, WarrantyCategory::other)};
    WarrantyViewModel viewModel{test::clock()};
    // Declaration order also gives viewModel before the controller that takes it, and controller
    // and sheets before the view built from them.
    ContentController controller{viewModel, {}};
    test::PlainSheets sheets{test::clock()};
    ContentView view{controller, sheets, test::clock()};
};

Scene inLibrary(const std::function<QWidget *(ContentView &)> &control)
{
    // The whole Library is the Scene's owner, so its view and every member live as long as the
    // Scene; window is that view.
    auto library = std::make_shared<Library>();
    return Scene(library, &library->view, control(library->view));
}

// Takes a const ContentView getter for the control. focus is cast back to Control so that spy
// accepts a signal of that type.
template <typename Control, typename Signal>
Scene libraryControl(Control *(ContentView::*control)() const, Signal signal)
{
    Scene scene = inLibrary([control](ContentView &view) { return (view.*control)(); });
    scene.answer = spy(static_cast<Control *>(scene.focus), signal);
    return scene;
}

Scene fileDialogName()
{
    // The folder and Qt's settings outlive the dialog that writes them.
    struct Parts {
        test::PrivateQtSettings qtSettings;
        QTemporaryDir folder;
        std::shared_ptr<void> dialog;
    };
    auto parts = std::make_shared<Parts>();
    // A save dialog with a single PDF filter, created without a parent.
    auto *dialog = new FileDialog(nullptr, QFileDialog::AcceptSave, {QStringLiteral("PDF (*.pdf)")});
    parts->dialog = own(dialog);
    // The temporary folder keeps the dialog's directory empty and private to this case.
    dialog->setDirectory(parts->folder.path());
    // Finds the file name field by object name and types a name into it, as a user would.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("cert1.pdf"));
    Scene scene{parts, dialog, name};
    // Joining the selected files with '|' turns the list into one string that the test can compare
    // before and after.
    scene.shown = [dialog] { return dialog->selectedFiles().join(QLatin1Char('|')); };
    scene.dialog = dialog;
    return scene;
}

// The delete confirmation's "Supprimer", or its default "Annuler": the focused one answers.
Scene messageBoxButton(const QString &text)
{
    // The answer callback ignores its argument; only the clicked count of the focused button is
    // checked.
    QMessageBox *box = makeDeleteConfirmation(nullptr, [](bool) {});
    QAbstractButton *focused = nullptr;
    // The button whose text matches is the one focused. If several matched, the last would win.
    for (QAbstractButton *button : box->buttons())
        if (button->text() == text)
            focused = button;
    // The box is the window, but scene.dialog is left unset, so its result is not checked.
    Scene scene{own(box), box, focused};
    scene.answer = spy(focused, &QAbstractButton::clicked);
    return scene;
}

// One row of the table: a name for test output, a factory run fresh by each test, and expected
// outcomes. Each outcome is checked only where the Scene has the matching member.
struct KeyCase {
    const char *name;
    std::function<Scene()> open;
    // How often the widget's own answer comes.
    int answers = 0;
    // Whether the dialog's default button took the key.
    bool accepts = false;
    // A text edit takes the key as a new line; everything else leaves what it shows alone.
    bool newline = false;
};

// googletest calls PrintTo to show a parameter in messages; printing the name keeps failures
// readable.
void PrintTo(const KeyCase &kind, std::ostream *out)
{
    *out << kind.name;
}

// Aggregate initialisation fills the fields in order (name, open, answers, accepts, newline), and
// omitted ones stay 0 or false. "TextEdit" thus expects no signal, no accept and a new line.
const KeyCase kCases[] = {
    // Text inputs keep their text: Return is theirs, or goes on to their dialog's default button.
    {"LineEdit",
     [] {
         // No dialog here, so the only reactions are one returnPressed and unchanged text.
         auto *field = new QLineEdit(QStringLiteral("Téléviseur OLED 65"));
         Scene scene = lineField(inWindow(field), field);
         scene.answer = spy(field, &QLineEdit::returnPressed);
         return scene;
     },
     1},
    {"LineEditInDialog",
     [] {
         // The field sits in a dialog without a spy, so only the unchanged text and the accepted
         // dialog are checked.
         auto *field = new QLineEdit(QStringLiteral("Téléviseur OLED 65"));
         return lineField(inDialog(field), field);
     },
     0, true},
    {"SearchField",
     [] {
         // Only the text is checked: the library view is no dialog and no signal is spied, so
         // "ipho" must survive the key.
         Scene scene = inLibrary([](ContentView &view) { return view.searchField(); });
         auto *field = static_cast<QLineEdit *>(scene.focus);
         field->setText(QStringLiteral("ipho"));
         return lineField(std::move(scene), field);
     }},
    {"EditableComboBox", [] { return comboBox(true); }, 0, true},
    {"ComboBox", [] { return comboBox(false); }, 0, true},
    {"SpinBox",
     [] {
         auto *box = new QSpinBox;
         box->setValue(24);
         return lineField(inDialog(box), box);
     },
     0, true},
    {"DoubleSpinBox",
     [] {
         auto *box = new QDoubleSpinBox;
         // The spin box's text depends on locale, but it is only compared before and after the
         // key.
         box->setValue(599.99);
         return lineField(inDialog(box), box);
     },
     0, true},
    {"DateEdit",
     [] {
         auto *date = new QDateEdit(QDate(2025, 6, 15));
         return lineField(inDialog(date), date);
     },
     0, true},
    {"TextEdit", [] { return textEdit(new QTextEdit); }, 0, false, true},
    {"PlainTextEdit", [] { return textEdit(new QPlainTextEdit); }, 0, false, true},
    {"FileDialogName", fileDialogName, 0, true},
    // Buttons are pressed; check boxes and radio buttons leave the key to their dialog.
    {"PushButton", [] { return button(new QPushButton(QStringLiteral("Ajouter"))); }, 1},
    {"ToolButton", [] { return button(new QToolButton); }, 1},
    {"CheckBox", [] { return checkable(new QCheckBox(QStringLiteral("Activer"))); }, 0, true},
    {"RadioButton", [] { return checkable(new QRadioButton(QStringLiteral("Sombre"))); }, 0, true},
    // Item views keep Qt's own answer.
    {"ListView", [] { return itemView(new QListView); }, 1},
    {"TreeView", [] { return itemView(new QTreeView); }, 1},
    {"MessageBoxButton", [] { return messageBoxButton(QStringLiteral("Supprimer")); }, 1},
    {"MessageBoxDefaultButton", [] { return messageBoxButton(QStringLiteral("Annuler")); }, 1},
    // Our own controls.
    {"SidebarRow",
     [] {
         // Picks the second button of the sidebar's library buttons.
         Scene scene = inLibrary([](ContentView &view) { return view.sidebar()->libraryButtons().value(1); });
         scene.answer = spy(static_cast<QAbstractButton *>(scene.focus), &QAbstractButton::clicked);
         return scene;
     },
     1},
    {"AddButton", [] { return libraryControl(&ContentView::addButton, &QAbstractButton::clicked); }, 1},
    {"SortMenu", [] { return libraryControl(&ContentView::sortMenu, &QAbstractButton::clicked); }, 1},
    {"SyncIndicator", [] { return libraryControl(&ContentView::syncIndicator, &QAbstractButton::clicked); },
     1},
    {"ViewModeToggle",
     [] { return libraryControl(&ContentView::viewModeToggle, &ViewModeToggle::viewModeChosen); }, 1},
    {"GridCard",
     [] {
         Scene scene = libraryControl(&ContentView::grid, &WarrantyGridView::cardClicked);
         auto *grid = static_cast<WarrantyGridView *>(scene.focus);
         // Makes the first card current so the key has a card to open; cardClicked is expected
         // once.
         grid->setCurrentIndex(grid->model()->index(0, 0));
         return scene;
     },
     1},
    {"NavigationButton",
     [] {
         return button(new NavigationButton(QStringLiteral("tray.full"), QStringLiteral("Tous"), 3,
                                            BadgeStyle::Default, false));
     },
     1},
    {"TileButton",
     [] {
         TileButton::Look look;
         // Both callbacks of the look are filled in before the button is built.
         look.background = [](const QRectF &) { return QBrush(Qt::white); };
         look.foreground = [] { return QColor(Qt::black); };
         return button(new TileButton(QStringLiteral("pencil"), QStringLiteral("Modifier"), look));
     },
     1},
    {"RepairShopRow",
     [] {
         return button(new RepairShopRow(MapPlace{.name = QStringLiteral("Répar'Tout"),
                                                  .coordinate = {48.85, 2.35},
                                                  .thoroughfare = QStringLiteral("3 rue de la Paix"),
                                                  .locality = QStringLiteral("Paris")}));
     },
     1},
    {"AttachmentThumbnail", [] { return button(new AttachmentThumbnail); }, 1},
    {"SheetCloseButton", [] { return button(new SheetCloseButton); }, 1},
    {"PrimaryButton",
     [] { return button(new PrimaryButton(QStringLiteral("checkmark"), QStringLiteral("Enregistrer"))); }, 1},
    {"ProductCard",
     [] {
         auto *row = new ProductSelectionRow(ProductInfo{.name = QStringLiteral("Souris"),
                                                         .reference = std::nullopt,
                                                         .price = 29.99,
                                                         .brand = std::nullopt,
                                                         .warrantyMonths = 24});
         // In a dialog whose default is OK, the row's toggled must fire once and the dialog must
         // stay unaccepted.
         Scene scene = inDialog(row);
         scene.answer = spy(row, &ProductSelectionRow::toggled);
         return scene;
     },
     1},
    // Arrows choose a segment; Return is left to the dialog.
    {"SegmentedControl",
     [] {
         auto *control = new SegmentedControl({QStringLiteral("Clair"), QStringLiteral("Sombre")});
         // The first segment is current. Return must not emit activated; the dialog should accept
         // instead.
         control->setCurrent(0);
         Scene scene = inDialog(control);
         scene.answer = spy(control, &SegmentedControl::activated);
         return scene;
     },
     0, true},
};

// Each parameter pairs one KeyCase with one key combination.
class ReturnKeys : public ::testing::TestWithParam<std::tuple<KeyCase, QKeyCombination>> {
protected:
    void TearDown() override
    {
        // A key may leave a popup open, such as a combo box list or a menu. The loop closes the
        // topmost popup until none is left, so it cannot grab input in the next case.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
};

TEST_P(ReturnKeys, DoWhatTheFocusedWidgetDoes)
{
    const auto &[kind, key] = GetParam();
    // The scene is built fresh for each test, and its owner deletes the window when scene goes out
    // of scope.
    const Scene scene = kind.open();
    scene.window->show();
    scene.window->activateWindow();
    // A key needs an active window to reach the focus widget, so the case stops here if activation
    // never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene.window));
    // TabFocusReason gives the widget focus as if the user had tabbed to it.
    scene.focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(scene.focus->hasFocus());
    // A snapshot of the shown value before the key; it stays empty when the case records none.
    const QString before = scene.shown ? scene.shown() : QString();

    // Where the desktop delivers a key: the focus widget, a text input's own line edit.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());

    if (scene.shown) {
        // A text edit expects its text plus one '\n'; every other widget expects exactly what it
        // showed before.
        EXPECT_EQ(scene.shown(), kind.newline ? before + QLatin1Char('\n') : before);
    }
    if (scene.answer) {
        // The widget's own signal must fire exactly answers times, e.g. once for a push button and
        // never for the segmented control.
        EXPECT_EQ(scene.answer->size(), kind.answers);
    }
    if (scene.dialog) {
        // A dialog that never accepted keeps its initial result, which is not Accepted, so accepts
        // false expects that.
        EXPECT_EQ(scene.dialog->result() == QDialog::Accepted, kind.accepts);
    }
}

// Combine runs every case with both Return and keypad Enter. Enter carries KeypadModifier, as a
// key from the keypad does.
INSTANTIATE_TEST_SUITE_P(EveryKind, ReturnKeys,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(QKeyCombination(Qt::Key_Return),
                                                              QKeyCombination(Qt::KeypadModifier,
                                                                              Qt::Key_Enter))),
                         [](const auto &info) {
                             // Builds the test name from the case name and key, e.g.
                             // "LineEdit_Return" and "LineEdit_Enter".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param).key() == Qt::Key_Return ? "_Return" : "_Enter");
                         });

} // namespace
} // namespace kestrova
