/*
 * Binds a real vault model, its development backend and a shown panel into one test fixture. A
 * test brings the model into some phase and then calls show(), which builds the host that the row
 * and text lookups dereference, so show() has to come first. The serve functions replace what the
 * backend answers to later reads of the vault state, and revalidate() makes an open vault read it.
 * The destructor fails the test if the last view printed warnings.
 */
#include "panel_fixture.h"

#include "crypto/primitives.h"
#include "crypto/random.h"
#include "ui/translations.h"

#include <QTest>

using namespace std::chrono_literals;

PanelTest::PanelTest(const std::optional<std::string>& import)
    : VaultModelTest(std::nullopt, import)
{
    Translations::install(QLocale(QLocale::English));
}

PanelTest::~PanelTest()
{
    if (host) {
        EXPECT_EQ(host->warnings(), QStringList());
        host.reset();
    }
}

void PanelTest::show(const QVariantMap& properties)
{
    // Assigning alone would build the new host before destroying the old one, leaving two views on
    // the same model for a while.
    host.reset();
    host = std::make_unique<PanelHost>(*model, updates, properties);
}

void PanelTest::showUnlocked()
{
    unlocked();
    show();
}

QStringList PanelTest::rowTitles() const
{
    QStringList titles;
    QQuickItem* list = host->findVisible("entryList");
    if (!list) {
        return titles;
    }
    const auto* entries = host->panel().entries();
    // Reads the view's entry model rather than the drawn rows, so rows scrolled out of sight count
    // too.
    for (int row = 0; row < entries->rowCount(); ++row) {
        titles << entries->data(entries->index(row), VisibleEntries::TitleRole).toString();
    }
    return titles;
}

QQuickItem* PanelTest::rowTitled(const QString& title) const
{
    QQuickItem* list = host->findVisible("entryList");
    if (!list) {
        return nullptr;
    }
    const auto* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : content->childItems()) {
        // A list creates items only for rows in or near its viewport and may keep hidden ones, so
        // null can also mean that the row is scrolled away.
        if (row->property("title").toString() == title && isShown(row)) {
            return row;
        }
    }
    return nullptr;
}

void PanelTest::settleAll()
{
    // The controller goes first: the view can only catch up with a state that has stopped
    // changing.
    settle();
    host->settle();
}

void PanelTest::serveEditedState(const std::function<void(nlohmann::json&)>& edit, int count)
{
    const QString token = QString::fromStdString(backend->session()->access);
    // The state is fetched and edited once, now; the same copy then answers all `count` reads,
    // whatever changes on the server meanwhile.
    nlohmann::json state = nlohmann::json::parse(server.rpc("vault_state", "{}", token).toStdString());
    edit(state);
    const nlohmann::json action = {{"action", "status"}, {"status", 200}, {"body", state.dump()}};
    server.fault("/rest/v1/rpc/vault_state", QByteArray::fromStdString(action.dump()), count);
}

void PanelTest::serveItemFromAnotherClient(const EntryContent& content,
                                           const std::optional<std::string>& categoryId)
{
    serveEditedState([&](nlohmann::json& state) {
        using namespace VaultCrypto;
        const nlohmann::json& me = state["me"];
        // For item i1 and user u1 with key version 2, the wrap's context becomes
        // wrap/item/i1/1/u1/2.
        const std::string self =
            "/" + state["userId"].get<std::string>() + "/" + std::to_string(me["keyVersion"].get<int>());
        const std::string id = randomUuid();
        const SymmetricKey key = SymmetricKey::random();
        state["items"].push_back(
            {{"id", id},
             {"categoryId", categoryId ? nlohmann::json(*categoryId) : nlohmann::json(nullptr)},
             {"keyEpoch", 1},
             {"version", 1},
             {"ciphertext", seal(asBytes(content.toJson()), key, "item/" + id + "/1/1")},
             {"wrap",
              wrap(key.bytes(), me["publicKey"].get<std::string>(), "wrap/item/" + id + "/1" + self)}});
    });
}

void PanelTest::serveOnlyItemsThatCannotBeOpened()
{
    std::vector<std::string> openable;
    for (const VaultEntry& entry : model->contents()->entries()) {
        openable.push_back(entry.id);
    }
    serveEditedState([&](nlohmann::json& state) {
        auto& items = state["items"];
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const nlohmann::json& item) {
                                       return std::find(openable.begin(), openable.end(),
                                                        item["id"].get<std::string>()) != openable.end();
                                   }),
                    items.end());
    });
}

void PanelTest::revalidate()
{
    // Moves the test's clock on by one whole interval, so nothing has to wait for real time.
    steady.now += VaultModel::validationInterval;
    model->tick();
    settleAll();
}
