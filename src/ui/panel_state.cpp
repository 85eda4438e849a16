// PanelState: the view's state, the rules that reset it and the screen it selects.
#include "panel_state.h"

#include "controller/secret_text.h"
#include "entry_presentation.h"

#include <algorithm>
#include <climits>

namespace {

using Phase = VaultModel::Phase;

// Stores the value and tells whether it differed. Callers emit a change signal only on true, so
// setting an equal value is silent and a view that writes back what it was just told does not
// start another round.
template <typename T> bool replace(T& field, T value)
{
    if (field == value) {
        return false;
    }
    field = std::move(value);
    return true;
}

QVariantList categoryList(const std::vector<VaultContents::Category>& categories)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(categories.size()));
    for (const VaultContents::Category& category : categories) {
        list.append(QVariantMap{{"id", QString::fromStdString(category.id)},
                                {"name", QString::fromStdString(category.name)}});
    }
    return list;
}

} // namespace

PanelState::PanelState(QObject* parent)
    : QObject(parent)
    , draft_(new DraftEditor(this))
    , entries_(new VisibleEntries(this))
{
}

void PanelState::setModel(VaultModel* model)
{
    if (model_ || !model) {
        return;
    }
    model_ = model;
    connect(model, &VaultModel::phaseChanged, this, &PanelState::onPhaseChanged);
    connect(model, &VaultModel::contentsChanged, this, &PanelState::onContentsChanged);
    connect(model, &VaultModel::busyChanged, this, &PanelState::onBusyChanged);
    connect(&model->browser(), &BrowserLogin::waitingChanged, this, &PanelState::signInWaitingChanged);
    emit modelChanged();
    // The model may already have a phase and contents whose signals went out before the
    // connections above, so the view is brought up to date by hand. onContentsChanged also calls
    // updateDerived, which selects the screen for the current phase.
    onContentsChanged();
    emit phaseChanged();
    emit signInWaitingChanged();
}

const VaultContents* PanelState::contents() const
{
    // model_ is a QPointer and turns null when the model is destroyed, so callers then find no
    // contents instead of a dangling pointer.
    return model_ && model_->contents() ? &*model_->contents() : nullptr;
}

bool PanelState::unlocked() const
{
    return model_ && model_->phase() == Phase::unlocked;
}

bool PanelState::canSignOut() const
{
    return model_ && (model_->phase() == Phase::locked || model_->phase() == Phase::unlocked ||
                      model_->phase() == Phase::setup);
}

bool PanelState::signInWaiting() const
{
    return model_ && model_->browser().isWaiting();
}

int PanelState::unavailableCount() const
{
    const VaultContents* current = contents();
    // The minimum is taken in 64 bits, before the cast, so a count above INT_MAX shows as INT_MAX
    // instead of wrapping.
    return current ? static_cast<int>(std::min<std::int64_t>(current->unavailableCount(), INT_MAX)) : 0;
}

void PanelState::onPhaseChanged()
{
    // An unlock that was waiting for the controller belongs to the phase that has ended, so it is
    // dropped with the typed password.
    unlockWhenIdle_ = false;
    setPassword({});
    setQuery({});
    setSelectedId({});
    setFilter(CategoryFilter::all());
    endCreating();
    emit phaseChanged();
    // The setters above recompute the derived values only when they change something. If nothing
    // was typed or chosen, this call is what selects the new screen.
    updateDerived();
    // Asked for last, when the unlock screen has already been selected and announced.
    if (model_->phase() == Phase::locked) {
        emit masterFocusRequested();
    }
}

void PanelState::onContentsChanged()
{
    const VaultContents* current = contents();
    std::vector<std::string> ids;
    if (current) {
        for (const VaultContents::Category& category : current->categories()) {
            ids.push_back(category.id);
        }
    }
    // A filter on category "b" falls back to all when the ids go from a, b to a, or when the
    // contents go away. While the list of ids stays the same the filter is left alone, even if it
    // names an id that is not in the list. The field is written directly because filterChanged
    // goes out below, once the entries and categories match it.
    if ((!current || ids != categoryIds_) && filter_.which() == CategoryFilter::Case::category &&
        std::find(ids.begin(), ids.end(), filter_.categoryId()) == ids.end()) {
        filter_ = CategoryFilter::all();
    }
    categoryIds_ = std::move(ids);
    // Only the step from contents to none closes the forms; a further change without contents does
    // not close them again.
    if (hadContents_ && !current) {
        endCreating();
    }
    hadContents_ = current != nullptr;

    entries_->setContents(current, queryText_, filter_);
    categories_ = current ? categoryList(current->categories()) : QVariantList();
    writableCategories_ = current ? categoryList(current->writableCategories) : QVariantList();
    // The result is held back until the other signals are out. If the selected entry has vanished,
    // updateDerived first moves the screen from Details to List and empties detailsId, and only
    // then does the view learn that the details are empty.
    const bool entryChanged = updateSelectedEntry();
    updateDerived();
    emit contentsChanged();
    emit filterChanged();
    if (entryChanged) {
        emit selectedEntryChanged();
    }
}

void PanelState::setQuery(const QString& query)
{
    if (replace(query_, query)) {
        // The std::string copy is what the entries and isNarrowed work with, so it must change
        // together with query_ and before selectionChanged uses it.
        queryText_ = query_.toStdString();
        emit queryChanged();
        selectionChanged();
    }
}

void PanelState::setFilter(const CategoryFilter& filter)
{
    if (replace(filter_, filter)) {
        emit filterChanged();
        selectionChanged();
    }
}

void PanelState::selectionChanged()
{
    // The contents are the same, so entries_ gets just the query and the filter; onContentsChanged
    // hands over all three.
    entries_->setSelection(queryText_, filter_);
    updateDerived();
}

PanelState::FilterKind PanelState::filterKind() const
{
    switch (filter_.which()) {
    case CategoryFilter::Case::all:
        return FilterKind::All;
    case CategoryFilter::Case::uncategorized:
        return FilterKind::Uncategorized;
    case CategoryFilter::Case::category:
        return FilterKind::Category;
    }
    return FilterKind::All;
}

QString PanelState::filterCategoryName() const
{
    const VaultContents* current = contents();
    if (!current || filter_.which() != CategoryFilter::Case::category) {
        return {};
    }
    for (const VaultContents::Category& category : current->categories()) {
        if (category.id == filter_.categoryId()) {
            return QString::fromStdString(category.name);
        }
    }
    return {};
}

void PanelState::setSelectedId(const QString& id)
{
    if (replace(selectedId_, id)) {
        const bool entryChanged = updateSelectedEntry();
        updateDerived();
        emit selectedIdChanged();
        if (entryChanged) {
            emit selectedEntryChanged();
        }
    }
}

// Looks the id up in the current contents and compares the whole details map, so an edited field
// counts as a change even though the id is the same. An id that is not found gives an empty map
// but stays in selectedId_, so the details return if later contents hold the entry again.
bool PanelState::updateSelectedEntry()
{
    QVariantMap details;
    const VaultContents* current = contents();
    if (current && !selectedId_.isEmpty()) {
        const std::string id = selectedId_.toStdString();
        const auto& entries = current->entries();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const VaultEntry& entry) { return entry.id == id; });
        if (found != entries.end()) {
            details = EntryPresentation::details(*found);
        }
    }
    return replace(selectedEntry_, std::move(details));
}

void PanelState::setPassword(const QString& password)
{
    // Compared here instead of through replace, because the old text has to be handled before it
    // is overwritten.
    if (password_ == password) {
        return;
    }
    // Each keystroke leaves the text before it here alone, once the field has moved on to a buffer of its own.
    wipeIfSoleHolder(password_);
    password_ = password;
    emit passwordChanged();
}

void PanelState::setCategoryName(const QString& name)
{
    // A draft that holds a value is what keeps the form open, so a text arriving after the form
    // has closed must not create one.
    if (categoryDraft_) {
        setCategoryDraft(name);
    }
}

void PanelState::setCategoryDraft(std::optional<QString> draft)
{
    // No value means that the form is closed; an empty string means that it is open with nothing
    // typed.
    if (replace(categoryDraft_, std::move(draft))) {
        emit categoryDraftChanged();
        updateDerived();
    }
}

void PanelState::setCreating(bool creating)
{
    if (replace(creating_, creating)) {
        emit creatingChanged();
        updateDerived();
    }
}

void PanelState::onBusyChanged()
{
    // Whether a category can be saved depends on the busy state, so it is recomputed at both the
    // start and the end of an operation.
    updateDerived();
    if (unlockWhenIdle_ && !model_->busy()) {
        // After the operation that was busy has ended, not from inside its end.
        unlockWhenIdle_ = false;
        QMetaObject::invokeMethod(this, &PanelState::unlock, Qt::QueuedConnection);
    }
}

// Derives the screen and the flags from the current state and emits only for those that differ, so
// it can be called after any change, even a needless one. The screen comes first because
// detailsId() reads screen_.
void PanelState::updateDerived()
{
    const VaultContents* current = contents();
    Screen screen = Screen::Starting;
    // Without a model the panel behaves as if the controller were still starting.
    switch (model_ ? model_->phase() : Phase::starting) {
    case Phase::starting:
        screen = Screen::Starting;
        break;
    case Phase::signedOut:
        screen = Screen::SignIn;
        break;
    case Phase::locked:
        screen = Screen::Unlock;
        break;
    case Phase::setup:
        screen = Screen::Setup;
        break;
    case Phase::unavailable:
        screen = Screen::Unavailable;
        break;
    case Phase::unlocked:
        // The first match wins: missing contents hide everything else, and an open form covers the
        // details. With an entry selected and a new item being composed the screen is NewItem;
        // once creating_ is false it is Details again, since the selection was kept.
        screen = !current                    ? Screen::Checking
                 : categoryDraft_            ? Screen::CategoryForm
                 : creating_                 ? Screen::NewItem
                 : !selectedEntry_.isEmpty() ? Screen::Details
                                             : Screen::List;
        break;
    }
    if (replace(screen_, screen)) {
        emit screenChanged();
    }
    if (replace(detailsId_, detailsId())) {
        emit detailsIdChanged();
    }
    // Both forms must be closed, so the header stops offering to create as soon as one of them
    // opens.
    if (replace(canCreate_, unlocked() && current && current->canCreate && !creating_ && !categoryDraft_)) {
        emit canCreateChanged();
    }
    if (replace(narrowed_, isNarrowed(queryText_, filter_))) {
        emit narrowedChanged();
    }
    // The name is validated only when a draft exists and the controller is idle, so the
    // dereference never meets an empty optional.
    const bool canSaveCategory = categoryDraft_ && model_ && !model_->busy() &&
                                 validCategoryName(categoryDraft_->toStdString()).has_value();
    if (replace(canSaveCategory_, canSaveCategory)) {
        emit canSaveCategoryChanged();
    }
}
