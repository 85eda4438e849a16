// PanelState: the view's actions, among them those that await the controller.
#include "crypto/password_generator.h"
#include "panel_state.h"

#include <QJSEngine>
#include <algorithm>
#include <utility>

void PanelState::openFirstResult()
{
    if (const VaultEntry* first = entries_->first()) {
        setSelectedId(QString::fromStdString(first->id));
    }
}

void PanelState::clearSearchAndFilter()
{
    setQuery({});
    setFilter(CategoryFilter::all());
}

// A request made while the controller is busy hands nothing over: password_ keeps the typed text
// and unlockWhenIdle_ records that an unlock is wanted. Otherwise the password leaves the panel
// before the coroutine starts.
void PanelState::unlock()
{
    if (!model_ || password_.isEmpty()) {
        return;
    }
    if (model_->busy()) {
        unlockWhenIdle_ = true;
        return;
    }
    // The controller zeroes the typed text when it holds the only copy: hand it over and keep none. The
    // field lets go of it when it empties; the script strings that its bindings made of it, at the next
    // collection, which is made now.
    QString typed = std::exchange(password_, {});
    emit passwordChanged();
    if (QJSEngine* engine = qjsEngine(this)) {
        engine->collectGarbage();
    }
    unlockWith(std::move(typed));
}

QCoro::Task<> PanelState::unlockWith(QString password)
{
    // The panel can be destroyed while the controller works. The QPointer turns null then, so self
    // is tested before any member is touched, and model_ is tested again because it may have
    // changed during the wait.
    const QPointer<PanelState> self(this);
    co_await model_->unlock(std::move(password));
    if (self && model_ && model_->phase() == VaultModel::Phase::locked) {
        emit masterFocusRequested();
    }
}

void PanelState::cancelSignIn()
{
    if (model_) {
        model_->browser().cancel();
    }
}

void PanelState::lock()
{
    if (model_) {
        model_->lock();
    }
}

void PanelState::signOut()
{
    if (model_) {
        model_->signOut();
    }
}

void PanelState::copy(const QString& value, bool secret)
{
    if (model_) {
        model_->copy(value, secret);
    }
}

void PanelState::openNewItem()
{
    // model_ is dereferenced below without a test of its own, so canCreate_ must be true only
    // while a model is set.
    if (!canCreate_) {
        return;
    }
    model_->setIssue({});
    setSelectedId({});
    // The selection and the old draft are cleared before creating is switched on, so the form
    // starts out empty.
    draft_->reset();
    setCreating(true);
}

void PanelState::openCategoryForm()
{
    if (!canCreate_) {
        return;
    }
    model_->setIssue({});
    setCategoryDraft(QString());
}

void PanelState::endCreating()
{
    setCategoryDraft(std::nullopt);
    setCreating(false);
    draft_->reset();
    if (model_) {
        model_->forgetSelection();
    }
}

void PanelState::cancelCategoryForm()
{
    setCategoryDraft(std::nullopt);
    if (model_) {
        model_->setIssue({});
    }
}

void PanelState::generatePassword()
{
    draft_->setPassword(QString::fromStdString(PasswordGenerator::make(20)));
}

void PanelState::save()
{
    if (creating_ && !model_->busy() && draft_->hasTitle()) {
        create(draft_->draft());
    }
}

QCoro::Task<> PanelState::create(ItemDraft draft)
{
    const QPointer<PanelState> self(this);
    const std::optional<std::string> id = co_await model_->create(std::move(draft));
    // Without an id the form stays open and keeps its draft. With one, endCreating runs first
    // because it makes the model forget its selection; the new item is selected after that.
    if (self && id) {
        endCreating();
        setSelectedId(QString::fromStdString(*id));
    }
}

void PanelState::saveCategory()
{
    // canSaveCategory_ must imply that categoryDraft_ holds a value, since it is dereferenced
    // here.
    if (canSaveCategory_) {
        createCategory(*categoryDraft_);
    }
}

QCoro::Task<> PanelState::createCategory(QString name)
{
    const QPointer<PanelState> self(this);
    const std::optional<std::string> id = co_await model_->createCategory(std::move(name));
    if (!self || !id) {
        co_return;
    }
    setCategoryDraft(std::nullopt);
    setSelectedId({});
    setQuery({});
    // The new category is filtered on only if categoryIds_ already lists it by now; otherwise the
    // panel shows all entries.
    const bool listed = std::find(categoryIds_.begin(), categoryIds_.end(), *id) != categoryIds_.end();
    setFilter(listed ? CategoryFilter::category(*id) : CategoryFilter::all());
}
