#pragma once

#include "beacon.h"
#include "panel_fixture.h"

// A vault whose texts are full of markup, as another member (or a hostile backend) could write them: a
// category and an item filed under it, with pictures that point at the test's beacon, bold, links,
// entities and coloured text in every text the panel shows.
class MarkupVaultTest : public PanelTest {
protected:
    MarkupVaultTest();

    // Signed in as Alice and unlocked, with the category made by the panel's controller and the item sealed
    // by another client; the panel is not shown yet.
    void storeMarkup();

    Beacon beacon;
    const QString category;
    const QString title;
    const QString username;
    const QString website;
    const QString notes;
    const QString fieldName;
    const QString fieldValue;
    const QString description;
};
