// The new-item and new-category forms and their save paths, on the real controller.
#include "controller/issue_keys.h"
#include "crypto/password_generator.h"
#include "panel_fixture.h"

namespace {

using Screen = PanelState::Screen;

class Forms : public PanelTest {
protected:
    void SetUp() override { showUnlocked(); }

    void openNewItem()
    {
        host->click(find("newItemButton"));
        // A failed ASSERT leaves only this helper, so the calling test still goes on.
        ASSERT_EQ(host->panel().screen(), Screen::NewItem);
    }

    void openCategoryForm()
    {
        host->click(find("newCategoryButton"));
        ASSERT_EQ(host->panel().screen(), Screen::CategoryForm);
    }

    void typeInto(const char* field, const QString& text)
    {
        // The click gives the field the focus, which the typed text goes to.
        host->click(find(field));
        host->typeText(text);
    }

    // Needs an open form, since the button is dereferenced as found.
    bool saveEnabled() const { return find("saveButton")->isEnabled(); }
};

TEST_F(Forms, NewItemFormTakesTheFocusAndHidesTheCreateButtons)
{
    // Set beforehand to show that opening the form clears an earlier issue.
    model->setIssue(IssueKey::network);
    openNewItem();
    EXPECT_TRUE(find("titleField")->hasActiveFocus());
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_FALSE(find("newItemButton"));
    EXPECT_FALSE(find("newCategoryButton"));
    EXPECT_TRUE(find("lockButton"));
}

TEST_F(Forms, SaveNeedsATitleWithMoreThanWhiteSpace)
{
    openNewItem();
    EXPECT_FALSE(saveEnabled());
    // Typed without a click, since the form opens with the focus in its title.
    host->typeText("   ");
    EXPECT_FALSE(saveEnabled());
    host->pressKey(Qt::Key_Return);
    EXPECT_EQ(host->panel().screen(), Screen::NewItem);
    host->typeText("x");
    EXPECT_TRUE(saveEnabled());
}

TEST_F(Forms, GenerateReplacesThePasswordAndShowsIt)
{
    openNewItem();
    typeInto("passwordInput", "typed");
    EXPECT_EQ(find("passwordInput")->property("echoMode").toInt(), 2); // TextInput.Password
    host->click(find("generateButton"));
    const QString first = host->panel().draft()->password();
    EXPECT_EQ(first.size(), 20);
    // The password must draw at least one character from each set, so the search runs once per
    // set.
    for (const std::string_view set : PasswordGenerator::sets) {
        EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                                [&](QChar c) { return set.find(c.toLatin1()) != std::string_view::npos; }));
    }
    EXPECT_EQ(find("passwordInput")->property("text").toString(), first);
    EXPECT_EQ(find("passwordInput")->property("echoMode").toInt(), 0); // TextInput.Normal
    host->click(find("generateButton"));
    // Both passwords are random, so equality would almost surely mean that the second press
    // changed nothing.
    EXPECT_NE(host->panel().draft()->password(), first);
}

TEST_F(Forms, PickerOffersUncategorizedAndTheWritableCategories)
{
    openNewItem();
    QQuickItem* picker = find("categoryPicker");
    QStringList options;
    // The options are read by index through the picker's own textAt, so the popup need not open.
    for (int i = 0; i < picker->property("count").toInt(); ++i) {
        QString text;
        QMetaObject::invokeMethod(picker, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
        options << text;
    }
    EXPECT_EQ(options, QStringList({"Uncategorized", "Engineering", "Marketing"}));
    EXPECT_EQ(picker->property("currentText").toString(), "Uncategorized");
}

TEST_F(Forms, SavedItemOpensItsDetails)
{
    openNewItem();
    host->typeText("Staging database");
    typeInto("usernameInput", "stage");
    typeInto("passwordInput", "st-Demo-2026");
    typeInto("websiteInput", "db.stage.norv.example");
    // Sets the category on the draft without the popup; the first writable category is
    // Engineering, as the picker must then show.
    host->panel().draft()->setCategoryId(QString::fromStdString(model->contents()->writableCategories[0].id));
    host->settle();
    EXPECT_EQ(find("categoryPicker")->property("currentText").toString(), "Engineering");
    host->click(find("saveButton"));
    // Saving finishes later, so the screen is checked only once everything has settled.
    settleAll();

    ASSERT_EQ(host->panel().screen(), Screen::Details);
    EXPECT_EQ(host->panel().selectedEntry().value("title"), "Staging database");
    EXPECT_EQ(host->panel().selectedEntry().value("url"), "https://db.stage.norv.example");
    EXPECT_EQ(host->panel().selectedEntry().value("category"), "Engineering");
    EXPECT_FALSE(host->panel().creating());
    // The draft is emptied after a save, so the next new item does not start with this one's
    // values.
    EXPECT_EQ(host->panel().draft()->title(), "");
}

TEST_F(Forms, RefusedItemKeepsTheFormAndCancelKeepsTheIssue)
{
    openNewItem();
    host->typeText("Files");
    // The title is valid, so the refusal comes from the ftp address.
    typeInto("websiteInput", "ftp://files.norv.example");
    host->pressKey(Qt::Key_Return);
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::NewItem);
    EXPECT_EQ(model->issue(), IssueKey::invalidItem);
    EXPECT_TRUE(shows("Check the title, the website address and the lengths of the fields."));
    EXPECT_EQ(host->panel().draft()->title(), "Files");
    EXPECT_EQ(find("websiteInput")->property("text").toString(), "ftp://files.norv.example");

    host->click(find("cancelButton"));
    EXPECT_EQ(host->panel().screen(), Screen::List);
    // Cancel empties the draft but leaves the issue, unlike the category form, where cancel clears
    // it.
    EXPECT_EQ(model->issue(), IssueKey::invalidItem);
    EXPECT_EQ(host->panel().draft()->title(), "");
}

TEST_F(Forms, EscapeCancelsTheForms)
{
    openNewItem();
    host->typeText("Draft");
    host->pressKey(Qt::Key_Escape);
    EXPECT_EQ(host->panel().screen(), Screen::List);
    openCategoryForm();
    host->pressKey(Qt::Key_Escape);
    EXPECT_EQ(host->panel().screen(), Screen::List);
}

TEST_F(Forms, CategoryNameIsLimitedTo100Utf16UnitsOnceTrimmed)
{
    openCategoryForm();
    EXPECT_TRUE(find("categoryNameField")->hasActiveFocus());
    EXPECT_FALSE(saveEnabled());
    host->pressKey(Qt::Key_Return);
    EXPECT_EQ(host->panel().screen(), Screen::CategoryForm);
    // Not busy means that Return started no save for the empty name.
    EXPECT_FALSE(model->busy());

    struct Case {
        QString name;
        bool savable;
    };
    // This character lies beyond U+FFFF and takes two UTF-16 units, so 50 of them make exactly 100
    // and 51 make 102.
    const QString astral = QString::fromUcs4(U"\U0001F511");
    // The third name is 2 + 100 + 2 = 104 units long, yet savable, because the spaces and the line
    // break around it are trimmed before the count.
    for (const Case& c : {Case{QString(100, u'a'), true}, Case{QString(101, u'a'), false},
                          Case{"  " + QString(100, u'a') + "\n ", true}, Case{"   ", false},
                          Case{astral.repeated(50), true}, Case{astral.repeated(51), false}}) {
        host->panel().setCategoryName(c.name);
        host->settle();
        EXPECT_EQ(saveEnabled(), c.savable) << c.name.size();
    }
}

TEST_F(Forms, SavedCategoryFiltersTheListToIt)
{
    // A query typed first shows that saving a category clears it; left in place, it would go on
    // narrowing the list.
    host->typeText("git");
    openCategoryForm();
    host->typeText("  Research ");
    host->pressKey(Qt::Key_Return);
    settleAll();
    ASSERT_EQ(host->panel().screen(), Screen::List);
    EXPECT_EQ(host->panel().query(), "");
    EXPECT_EQ(host->panel().filterCategoryName(), "Research");
    EXPECT_EQ(find("filterLabel")->property("text").toString(), "Research");
    // The new category has no items yet, so the filtered list is empty.
    EXPECT_TRUE(shows("No matching items"));
    EXPECT_TRUE(find("clearFilterButton"));
}

TEST_F(Forms, LongCategoryNameIsShortenedInTheFilterButton)
{
    const QString wide = QString(40, QChar(0xFF37)); // FULLWIDTH LATIN CAPITAL LETTER W
    openCategoryForm();
    host->typeText(wide);
    host->click(find("saveButton"));
    settleAll();
    ASSERT_EQ(host->panel().filterCategoryName(), wide);
    // Forty full-width letters do not fit, so the label is cut to at most 33 units, ellipsis
    // included, and to a width of at most 82. The whole name stays available as the button's
    // accessible description.
    const QString label = find("filterLabel")->property("text").toString();
    EXPECT_TRUE(label.endsWith(QChar(0x2026)));
    EXPECT_LE(label.size(), 33);
    EXPECT_LE(find("filterLabel")->property("implicitWidth").toReal(), 82.0);
    EXPECT_EQ(accessibleDescription(find("filterButton")), wide);
}

TEST_F(Forms, FailedCategoryKeepsTheNameAndCancelClearsTheIssue)
{
    // Makes the server answer this call with status 500, and has to come before the save.
    server.fault("/rest/v1/rpc/vault_save_category", R"({"action":"status","status":500})");
    openCategoryForm();
    host->typeText("Research");
    host->click(find("saveButton"));
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::CategoryForm);
    EXPECT_EQ(model->issue(), IssueKey::saveCategory);
    EXPECT_EQ(find("categoryNameField")->property("text").toString(), "Research");
    EXPECT_TRUE(find("issueNotice"));

    host->click(find("cancelButton"));
    EXPECT_EQ(host->panel().screen(), Screen::List);
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_FALSE(find("issueNotice"));
}

// Input methods are told the password is sensitive, masked or revealed, so that none learns or suggests it.
TEST_F(Forms, PasswordFieldsAskInputMethodsForNothing)
{
    // Asks the field as an input method would, rather than reading a property of the QML.
    const auto hints = [&](const char* field) {
        return Qt::InputMethodHints(find(field)->inputMethodQuery(Qt::ImHints).toInt());
    };
    const Qt::InputMethodHints sensitive = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;

    openNewItem();
    EXPECT_EQ(hints("passwordInput") & (sensitive | Qt::ImhHiddenText), sensitive | Qt::ImhHiddenText);
    // Once revealed, the text is no longer required to be hidden, but the sensitive and
    // no-prediction hints must stay.
    host->click(find("revealPasswordButton"));
    EXPECT_EQ(hints("passwordInput") & sensitive, sensitive);

    // Locking from the open form leads to the master password field, which must give the same
    // hints.
    host->click(find("lockButton"));
    ASSERT_EQ(host->panel().screen(), Screen::Unlock);
    EXPECT_EQ(hints("masterPasswordField") & (sensitive | Qt::ImhHiddenText), sensitive | Qt::ImhHiddenText);
}

// A revealed password selected with the mouse goes into the primary selection; it leaves it with the form.
TEST_F(Forms, ClosingTheFormGivesUpTheSelection)
{
    // Cancel and save leave the form by different paths, to the list and to the saved item, so
    // both are run.
    for (const char* close : {"cancelButton", "saveButton"}) {
        openNewItem();
        typeInto("titleField", "Selected");
        clipboard->selection = QStringLiteral("a revealed password");
        host->click(find(close));
        settleAll();
        EXPECT_NE(host->panel().screen(), Screen::NewItem) << close;
        EXPECT_FALSE(clipboard->selection) << close;
    }
}

} // namespace
