#pragma once

#include "core/db/shop_generator.h"

#include <QString>

#include <optional>

namespace korvel {

// What korvel-setup makes.
struct DataFolderOptions {
    QString folder;      // the data folder to create or fill
    bool demo = false;   // add the demo shop
    bool force = false;  // replace an existing database
    QString adminPassword = defaultAdminPassword();
    std::optional<ShopSize> generate;  // fill the database with a generated shop

    static QString defaultAdminPassword() { return QStringLiteral("1234"); }
};

struct DataFolderResult {
    bool ok = false;
    QString databasePath;
    QString error;
};

// Creates a ready data folder: data.s3db from the schema and seed (and the
// demo rows), APP_PROVIDER.txt naming it, APP_CASH.txt holding "0", the
// folders backup/, CSV/, picture/, pict_button/, pict_money/ and the stand-in
// pictures. Refuses to replace an existing database unless `force`. With
// `generate`, the database is filled with a generated shop (generateShop)
// before it is put in place.
// Needs a QGuiApplication (the pictures are drawn with fonts).
DataFolderResult createDataFolder(const DataFolderOptions& options);

// The database file of a data folder made by createDataFolder().
QString databaseFileIn(const QString& folder);

}  // namespace korvel
