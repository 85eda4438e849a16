/*
 * Fills a vault with texts that carry markup. The constructor builds them around addresses of the
 * beacon, so that fetching a picture would show up as a connection, and storeMarkup() files them
 * under one category and one item.
 */
#include "markup_vault.h"

// The texts ask the beacon for addresses, so it has to stay declared before them: members are
// initialized in the order of declaration.
MarkupVaultTest::MarkupVaultTest()
    : category(QStringLiteral("<b>Ops</b> &amp; <img src=\"%1\">").arg(beacon.url("category.png")))
    , title(QStringLiteral("Zeta <img src=\"%1\"> <a href=\"%2\">markup</a> &amp; <b>bold</b>")
                .arg(beacon.url("title.png"), beacon.url("title-link")))
    , username(
          QStringLiteral("<font color=\"red\">root</font> <img src=\"%1\">").arg(beacon.url("username.png")))
    , website(QStringLiteral("https://ops.norv.example/?q=<b>x</b>&amp;y"))
    , notes(QStringLiteral("<img src=\"%1\">\n<i>call</i> &lt;ops&gt;").arg(beacon.url("notes.png")))
    , fieldName(QStringLiteral("<b>PIN</b> <img src=\"%1\">").arg(beacon.url("field-name.png")))
    , fieldValue(QStringLiteral("<font color=\"#00ff00\">1234</font> &amp; <img src=\"%1\">")
                     .arg(beacon.url("field-value.png")))
    , description(QStringLiteral("<a href=\"%1\">Runbook</a> <img src=\"%2\">")
                      .arg(beacon.url("description-link"), beacon.url("description.png")))
{
}

void MarkupVaultTest::storeMarkup()
{
    unlocked();
    const std::optional<std::string> categoryId = await(model->createCategory(category));
    ASSERT_TRUE(categoryId);
    EntryContent content;
    content.title = title.toStdString();
    content.url = website.toStdString();
    content.username = username.toStdString();
    content.password = "<b>pw</b>";
    content.notes = notes.toStdString();
    content.fields = {{.name = fieldName.toStdString(), .value = fieldValue.toStdString()},
                      {.name = "Description", .value = description.toStdString()}};
    serveItemFromAnotherClient(content, categoryId);
    // The item was added behind the model's back. Moving the clock on by the validation interval
    // makes tick() refresh and find it.
    steady.now += VaultModel::validationInterval;
    model->tick();
    settle();
}
