#pragma once

#include "controller/vault_model_fixture.h"
#include "fake_updates.h"
#include "panel_host.h"

#include <nlohmann/json.hpp>

inline const QString testWebVault = QStringLiteral("https://portal.norv.example/passwords");

// A VaultView bound to a real VaultModel on a development backend of the test's own (VaultModelTest),
// shown in an offscreen window, in English unless the test installs another language.
class PanelTest : public VaultModelTest {
protected:
    // The backend's data is the demo's, or the import document `import` holds.
    explicit PanelTest(const std::optional<std::string>& import = std::nullopt);
    ~PanelTest() override;

    // Shows the panel as the program does: a fresh view for the model as it is now.
    void show(const QVariantMap& properties = {{"webURL", testWebVault}});
    // Signed in as Alice, unlocked, panel shown.
    void showUnlocked();

    QQuickItem* find(const QString& objectName) const { return host->findVisible(objectName); }
    QStringList texts() const { return host->visibleTexts(); }
    bool shows(const QString& text) const { return texts().contains(text); }
    // The titles of the rows the list shows, in order.
    QStringList rowTitles() const;
    QQuickItem* rowTitled(const QString& title) const;
    // Runs the event loop until the controller is idle and the view has caught up.
    void settleAll();
    // The next `count` reads of the vault state answer the signed-in user's state as `edit` leaves it.
    void serveEditedState(const std::function<void(nlohmann::json&)>& edit, int count = 1000);
    // Later reads of the vault state also answer an item with `content` filed under `categoryId`, sealed for
    // the signed-in user as another member's client would seal it.
    void serveItemFromAnotherClient(const EntryContent& content,
                                    const std::optional<std::string>& categoryId);
    // Later reads of the vault state leave out every item the open vault shows.
    void serveOnlyItemsThatCannotBeOpened();
    // Makes the revalidation of an open vault due and lets it run.
    void revalidate();

    FakeUpdates updates;
    std::unique_ptr<PanelHost> host;
};
