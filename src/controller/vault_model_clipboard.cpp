// VaultModel: copying values and taking them off the clipboard again.
#include "issue_keys.h"
#include "vault_model.h"

void VaultModel::copy(const QString& value, bool secret)
{
    if (!visible_ || phase_ != Phase::unlocked || !contents_ || value.isEmpty()) {
        return;
    }
    if (!clipboard_->put(value, secret)) {
        setIssue(IssueKey::clipboard);
        return;
    }
    // Reached only after a successful put, so a refused value leaves an earlier copy's deadline
    // running. A copy at second 100 falls due at 130.
    clipboardPending_ = true;
    clipboardDeadline_ = now() + clipboardInterval;
    setCopied(true);
    activity();
}

void VaultModel::forgetSelection()
{
    clipboard_->clearSelection();
}

void VaultModel::clearClipboard()
{
    if (clipboardPending_ && clipboard_->holdsOwnValue()) {
        clipboard_->clear();
    }
    // The bookkeeping is reset even when someone else's value was left in place, which ends the
    // watch on it.
    clipboardPending_ = false;
    clipboardDeadline_.reset();
    setCopied(false);
}
