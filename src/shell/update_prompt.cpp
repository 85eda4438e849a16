#include "update_prompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox* message(QMessageBox::Icon icon, const QString& text)
{
    auto* box = new QMessageBox(icon, QStringLiteral("NORV Vault"), text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

UpdatePrompt::UpdatePrompt(PackageKitUpdates& updates, QObject* parent)
    : QObject(parent)
    , updates_(updates)
{
    connect(&updates_, &PackageKitUpdates::checkEnded, this, &UpdatePrompt::checkEnded);
    connect(&updates_, &PackageKitUpdates::installEnded, this, &UpdatePrompt::installEnded);
}

void UpdatePrompt::checkEnded(PackageKitUpdates::Outcome outcome)
{
    switch (outcome) {
    case PackageKitUpdates::Outcome::upToDate:
        message(QMessageBox::Information, tr("NORV Vault %1 is up to date.").arg(updates_.installedVersion()))
            ->show();
        return;
    case PackageKitUpdates::Outcome::failed:
        message(QMessageBox::Warning, tr("The package manager could not check for updates."))->show();
        return;
    case PackageKitUpdates::Outcome::available:
        break;
    }
    QMessageBox* box =
        message(QMessageBox::Question, tr("NORV Vault %1 is available; this is version %2.")
                                           .arg(updates_.availableVersion(), updates_.installedVersion()));
    box->setStandardButtons(QMessageBox::Cancel);
    QAbstractButton* install = box->addButton(tr("Install"), QMessageBox::AcceptRole);
    connect(box, &QMessageBox::buttonClicked, &updates_, [this, install](QAbstractButton* button) {
        if (button == install) {
            updates_.install();
        }
    });
    box->show();
}

void UpdatePrompt::installEnded(bool installed)
{
    if (installed) {
        message(QMessageBox::Information,
                tr("The update is installed. It takes effect when NORV Vault starts again."))
            ->show();
    } else {
        message(QMessageBox::Warning, tr("The update was not installed."))->show();
    }
}
