#pragma once

#include "core/db/shop_generator.h"

#include <QString>

#include <optional>

namespace korvel {

// What korvel-setup makes.
struct DataFolderOptions {
    QString folder;      // the data folder to create or fill
    bool demo = false;   // add the demo shop
    bool force = false;  // make a new database where one exists, moving the old one aside
    QString adminPassword = defaultAdminPassword();
    std::optional<ShopSize> generate;  // fill the database with a generated shop
    // A postgresql:// address: the database is made on that server instead of
    // data.s3db, and APP_PROVIDER.txt names the address. The folder may then
    // be empty, to make the database only.
    QString serverAddress;

    static QString defaultAdminPassword() { return QStringLiteral("1234"); }
};

struct DataFolderResult {
    bool ok = false;
    QString databasePath;  // the file, or the server's address
    QString movedAside;    // where the earlier database went (with --force): a file, or a schema on the server
    QString error;
};

// Creates a ready data folder: data.s3db from the schema and seed (and the
// demo rows), APP_PROVIDER.txt naming it, APP_CASH.txt holding "0", the
// folders backup/, CSV/, picture/, pict_button/, pict_money/ and the stand-in
// pictures. With `generate`, the database is filled with a generated shop
// (generateShop).
//
// Everything is made in a folder aside and moved in only when every file has
// been written; a failure leaves the data folder as it was. Files the folder
// already has (the shop's pictures, APP_CASH.txt) are kept.
//
// An existing database is never deleted: without `force` the set-up refuses;
// with `force` it refuses while any program has the database open, and
// otherwise moves it aside under a dated name (movedAside).
// Needs a QGuiApplication (the pictures are drawn with fonts).
DataFolderResult createDataFolder(const DataFolderOptions& options);

// Makes the schema, seed (and demo) of `options` on the PostgreSQL server of
// options.serverAddress, in one transaction. A database that already holds
// Korvel tables is refused unless `force`; with `force` its Korvel tables and
// functions are moved into a schema of their own, korvel_replaced_<date>_<time>
// (movedAside), so the earlier shop is kept whole. With `generate`, the shop
// is generated into a temporary database file and copied to the server
// within the same transaction (copyDatabaseFileToServer): the same seed and
// day give the same shop on either engine. Writes no file in the data folder.
DataFolderResult createServerDatabase(const DataFolderOptions& options);

// Writes APP_PROVIDER.txt of the data folder naming `database` (the
// folder's data.s3db when empty), after checking that it is a Korvel
// database. Changes no other file.
DataFolderResult writeProviderFile(const QString& folder, const QString& database = {});

// The database file of a data folder made by createDataFolder().
QString databaseFileIn(const QString& folder);

}  // namespace korvel
