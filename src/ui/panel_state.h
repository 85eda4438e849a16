#pragma once

#include "controller/vault_model.h"
#include "draft_editor.h"
#include "records/category_filter.h"
#include "visible_entries.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

// The state that lives only as long as the panel's view: the search query, the category filter, the
// selected entry, the typed master password and the forms being edited, together with the rules that reset
// them when the controller's phase or contents change, the screen they select, and the view's actions.
// VaultView makes one for each showing of the panel, so every showing starts from empty state.
class PanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VaultModel* model READ model WRITE setModel NOTIFY modelChanged REQUIRED)
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    // The controller's phase as the header and menu need it.
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY phaseChanged)
    Q_PROPERTY(bool canSignOut READ canSignOut NOTIFY phaseChanged)
    // The header offers to create an item or a category.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY canCreateChanged)

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(FilterKind filterKind READ filterKind NOTIFY filterChanged)
    Q_PROPERTY(QString filterCategoryId READ filterCategoryId NOTIFY filterChanged)
    // The name of the filter's category; empty unless the filter names a category of the contents.
    Q_PROPERTY(QString filterCategoryName READ filterCategoryName NOTIFY filterChanged)
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY narrowedChanged)
    Q_PROPERTY(VisibleEntries* entries READ entries CONSTANT)

    // Empty when no entry is selected.
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)
    // The details of the selected entry (EntryPresentation::details); empty when the contents hold none.
    Q_PROPERTY(QVariantMap selectedEntry READ selectedEntry NOTIFY selectedEntryChanged)
    // The id of the entry whose details the screen shows; empty on every other screen. Changes after the
    // screen and before the details, so that details are made for one entry and never shown empty.
    Q_PROPERTY(QString detailsId READ detailsId NOTIFY detailsIdChanged)

    // Of the contents; empty without contents. Categories are {id, name} maps.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY contentsChanged)
    Q_PROPERTY(QVariantList writableCategories READ writableCategories NOTIFY contentsChanged)
    Q_PROPERTY(int unavailableCount READ unavailableCount NOTIFY contentsChanged)

    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool signInWaiting READ signInWaiting NOTIFY signInWaitingChanged)

    Q_PROPERTY(bool categoryFormOpen READ categoryFormOpen NOTIFY categoryDraftChanged)
    Q_PROPERTY(QString categoryName READ categoryName WRITE setCategoryName NOTIFY categoryDraftChanged)
    Q_PROPERTY(bool canSaveCategory READ canSaveCategory NOTIFY canSaveCategoryChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    Q_PROPERTY(DraftEditor* draft READ draft CONSTANT)

public:
    // QML reaches enumerators by names that start with a capital letter.
    enum class Screen {
        Starting,
        SignIn,
        Unlock,
        Setup,
        Unavailable,
        Checking,
        CategoryForm,
        NewItem,
        Details,
        List
    };
    Q_ENUM(Screen)
    enum class FilterKind { All, Uncategorized, Category };
    Q_ENUM(FilterKind)

    explicit PanelState(QObject* parent = nullptr);

    VaultModel* model() const { return model_; }
    // Binds to the controller; the first model set is kept.
    void setModel(VaultModel* model);

    Screen screen() const { return screen_; }
    bool unlocked() const;
    bool canSignOut() const;
    bool canCreate() const { return canCreate_; }

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    const CategoryFilter& filter() const { return filter_; }
    void setFilter(const CategoryFilter& filter);
    FilterKind filterKind() const;
    QString filterCategoryId() const { return QString::fromStdString(filter_.categoryId()); }
    QString filterCategoryName() const;
    bool narrowed() const { return narrowed_; }
    VisibleEntries* entries() const { return entries_; }

    const QString& selectedId() const { return selectedId_; }
    void setSelectedId(const QString& id);
    const QVariantMap& selectedEntry() const { return selectedEntry_; }
    QString detailsId() const { return screen_ == Screen::Details ? selectedId_ : QString(); }

    const QVariantList& categories() const { return categories_; }
    const QVariantList& writableCategories() const { return writableCategories_; }
    int unavailableCount() const;

    const QString& password() const { return password_; }
    void setPassword(const QString& password);
    bool signInWaiting() const;

    bool categoryFormOpen() const { return categoryDraft_.has_value(); }
    QString categoryName() const { return categoryDraft_.value_or(QString()); }
    void setCategoryName(const QString& name);
    bool canSaveCategory() const { return canSaveCategory_; }
    bool creating() const { return creating_; }
    DraftEditor* draft() const { return draft_; }

    Q_INVOKABLE void setFilterAll() { setFilter(CategoryFilter::all()); }
    Q_INVOKABLE void setFilterUncategorized() { setFilter(CategoryFilter::uncategorized()); }
    Q_INVOKABLE void setFilterCategory(const QString& id)
    {
        setFilter(CategoryFilter::category(id.toStdString()));
    }
    // Opens the details of the first entry of the list, if there is one.
    Q_INVOKABLE void openFirstResult();
    // Empties the query and shows every category.
    Q_INVOKABLE void clearSearchAndFilter();

    // Unlocks with the typed password, which is emptied at once; a failed attempt asks for the focus back.
    // Asked while the controller is busy (the sign-in still reads the vault), it unlocks once it is idle.
    Q_INVOKABLE void unlock();
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void lock();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void copy(const QString& value, bool secret);

    // Both forms open only when the header offers them, and clear the controller's issue.
    Q_INVOKABLE void openNewItem();
    Q_INVOKABLE void openCategoryForm();
    // Closes either form and discards the draft; the issue stays.
    Q_INVOKABLE void endCreating();
    // Closes the category form and clears the issue.
    Q_INVOKABLE void cancelCategoryForm();
    // Replaces the draft's password with a new random one of 20 characters.
    Q_INVOKABLE void generatePassword();
    // Hands a copy of the draft to the controller; once created, the form closes and the new item is
    // selected.
    Q_INVOKABLE void save();
    // Creates the typed category; once created, the form closes and the list shows that category.
    Q_INVOKABLE void saveCategory();

signals:
    void modelChanged();
    void screenChanged();
    void phaseChanged();
    void canCreateChanged();
    void queryChanged();
    void filterChanged();
    void narrowedChanged();
    void selectedIdChanged();
    void selectedEntryChanged();
    void detailsIdChanged();
    void contentsChanged();
    void passwordChanged();
    void signInWaitingChanged();
    void categoryDraftChanged();
    void canSaveCategoryChanged();
    void creatingChanged();
    // The master-password field should take the keyboard focus.
    void masterFocusRequested();

private:
    const VaultContents* contents() const;
    void onPhaseChanged();
    void onContentsChanged();
    void onBusyChanged();
    void selectionChanged();
    // Finds the selected entry again; true when its details changed. The caller announces them after
    // updateDerived().
    bool updateSelectedEntry();
    // Recomputes the values that follow from the others and announces those that changed.
    void updateDerived();
    void setCreating(bool creating);
    void setCategoryDraft(std::optional<QString> draft);

    QCoro::Task<> unlockWith(QString password);
    QCoro::Task<> create(ItemDraft draft);
    QCoro::Task<> createCategory(QString name);

    QPointer<VaultModel> model_;
    QString query_;
    std::string queryText_;
    CategoryFilter filter_;
    QString selectedId_;
    QString password_;
    bool unlockWhenIdle_ = false;
    std::optional<QString> categoryDraft_;
    bool creating_ = false;
    DraftEditor* draft_;
    VisibleEntries* entries_;

    std::vector<std::string> categoryIds_;
    bool hadContents_ = false;
    QVariantList categories_;
    QVariantList writableCategories_;
    QVariantMap selectedEntry_;
    Screen screen_ = Screen::Starting;
    QString detailsId_;
    bool canCreate_ = false;
    bool narrowed_ = false;
    bool canSaveCategory_ = false;
};
