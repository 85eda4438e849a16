#pragma once

#include "records/vault_entry.h"

#include <QString>
#include <QVariantMap>

// How one entry reads in the panel.
namespace EntryPresentation {

// The second line of the entry's row: the username and the category name, whichever are not empty, joined
// by " · "; empty when both are.
QString subtitle(const VaultEntry& entry);

// What the details screen shows, for QML:
//   id, title, category (empty when absent), username, password, url: strings;
//   fields: the custom fields that are not descriptions, in stored order, each {name, value, secret};
//   notes: the notes as stored when they hold more than white space, else empty;
//   descriptions: the description fields whose value holds more than white space, each {value, secret}.
QVariantMap details(const VaultEntry& entry);

} // namespace EntryPresentation
