// SPDX-License-Identifier: MIT
#include <unistd.h>

#include "model/NodeType.h"
#include "model/ParagraphType.h"
#include "tests/commands/Commands.h"
#include "tests/database/MariaDB.h"
#include "tests/database/Pages.h"
#include "tests/database/PostgreSQL.h"

// pelmo-scheme verify: what is wrong between a scheme and the queries of a database.

namespace {

std::string changed(std::string text, const std::string& from, const std::string& to) {
    const auto place = text.find(from);
    EXPECT_NE(place, std::string::npos) << from;
    return from.empty() || place == std::string::npos ? text : text.replace(place, from.size(), to);
}

/// The lines without the note that the sample's pictures are somewhere else.
std::string withoutNotes(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!line.ends_with(" [folder-elsewhere]")) kept += line + "\n";
    return kept;
}

/// The shop in SQLite and the samples, with one thing changed.
class Seeded {
  public:
    void sql(const std::string& script) const { EXPECT_EQ(shop_.database.run(script), ""); }
    void nodes(const std::string& from, const std::string& to) { nodes_ = changed(nodes_, from, to); }
    void paragraphs(const std::string& from, const std::string& to) { paragraphs_ = changed(paragraphs_, from, to); }
    [[nodiscard]] std::string folder() const { return shop_.folder.path().string(); }

    [[nodiscard]] Ran verify(const std::vector<std::string>& more = {}) const {
        const SchemeFolder files(nodes_, paragraphs_);
        std::vector<std::string> arguments = {"verify", files.nodes(), files.paragraphs(), "--db",
                                              "sqlite:" + (shop_.folder / "shop.db").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        auto ran = pelmo(arguments);
        // Names of temporary folders are different each time.
        const auto place = files.folder.path().string() + "/";
        for (auto at = ran.out.find(place); at != std::string::npos; at = ran.out.find(place, at))
            ran.out.erase(at, place.size());
        return ran;
    }

  private:
    Shop shop_;
    std::string nodes_ = bytesOf(sampleNodes);
    std::string paragraphs_ = bytesOf(sampleParagraphs);
};

/// A view of this name in the place of the one that is there.
std::string view(const std::string& name, const std::string& select) {
    return "DROP VIEW " + name + ";\nCREATE VIEW " + name + " AS " + select + ";\n";
}

struct SeededFault {
    const char* name;
    const char* query;   // of which the view is replaced
    const char* select;  // by this
    const char* found;   // without the name of the file
};
constexpr SeededFault faults[] = {
    {"FirstField", "spW_HireRates", "SELECT name AS Style, dayRate AS Rate FROM Styles",
     "XST2.txt:4: error: queryIs: The first field is \"Style\", not ID. [first-field]\n"},
    {"FirstFieldInTheTree", "spG_Initials",
     "SELECT substr(name, 1, 1) AS Letter, substr(name, 1, 1) AS T FROM Customers",
     "XST1.txt:47: error: queryIs: The first field is \"Letter\", not ID. [first-field]\n"},
    {"ThreeFields", "spG_Suppliers", "SELECT ID, name AS Supplier, 1 AS More FROM Suppliers",
     "XST1.txt:41: error: queryIs: The query has 3 fields, not the ID and a text. [two-fields]\n"},
    {"OneField", "spG_Suppliers", "SELECT ID FROM Suppliers",
     "XST1.txt:41: error: queryIs: The query has 1 field, not the ID and a text. [two-fields]\n"},
    {"NoKey", "spG_BikeTypes", "SELECT NULL AS ID, 'a' AS name",
     "XST1.txt:11: error: queryIs: The row \"a\" has no key. [key-empty]\n"},
    {"NoImageField", "spW_ShopFront", "SELECT ID, name AS Shop FROM Shop",
     "XST2.txt:2: error: queryIs: No field of the query has a name that begins with IMG. [image-field]\n"},
    {"NoPicture", "spW_ShopFront", "SELECT ID, X'00112233' AS IMGShop FROM Shop",
     "XST2.txt:2: error: queryIs: The field IMGShop does not hold a picture, for ID 1. [image]\n"},
    {"NoFileField", "spW_StaffPictures", "SELECT ID, name AS Name FROM Employees",
     "XST2.txt:101: error: queryIs: No field of the query has a name that begins with FILE. [file-field]\n"},
    {"NoFullPath", "spW_StaffPictures", "SELECT ID, 'staff/1.jpg' AS FILEStaff FROM Employees",
     "XST2.txt:101: error: queryIs: \"staff/1.jpg\" is no full path. [file]\n"},
    {"OddPath", "spW_StaffPictures", "SELECT ID, 'C1:\\staff\\1.jpg' AS FILEStaff FROM Employees",
     "XST2.txt:101: error: queryIs: \"C1:\\staff\\1.jpg\" is no full path. [file]\n"},
    {"PathOfWindows", "spW_StaffPictures", "SELECT ID, 'C:\\staff\\1.jpg' AS FILEStaff FROM Employees", ""},
    {"PathOfAServer", "spW_StaffPictures", "SELECT ID, '\\\\host\\1.jpg' AS FILEStaff FROM Employees", ""},
    {"NothingToSum", "spW_HolidayCrossTab", "SELECT name AS ID FROM Employees",
     "XST2.txt:105: error: colsAre: All means the columns from number 1 on, and there are none. [nothing-to-sum]\n"},
    {"TextInAll", "spW_HolidayCrossTab", "SELECT name AS ID, 3 AS Jan, role AS Feb FROM Employees WHERE ID = 1",
     "XST2.txt:105: error: colsAre: Column 2, \"Feb\", holds no numbers but \"Manager\". [column-text]\n"},
    {"Fails", "spW_MoneyOwed", "SELECT ID FROM Nowhere",
     "XST2.txt:91: error: queryIs: spW_MoneyOwed fails: no such table: main.Nowhere [query-fails]\n"},
    {"KeyTooLong", "spG_Clubs", "SELECT ID || 'X' AS ID, name AS Club FROM Clubs WHERE ID = 'HILLTOPS'",
     "XST1.txt:52: error: parmIs: The key \"HILLTOPSX\" of a row of spG_Clubs has 9 characters, not 8. [key-kind]\n"
     "XST2.txt:80: error: parmIs: The key \"HILLTOPSX\" of a row of spG_Clubs has 9 characters, not 8. [key-kind]\n"
     "XST2.txt:81: error: parmIs: The key \"HILLTOPSX\" of a row of spG_Clubs has 9 characters, not 8. [key-kind]\n"},
    {"TextForNumber", "spG_Invoices", "SELECT 'a' AS ID, 'b' AS Invoice",
     "XST2.txt:94: error: parmIs: The key \"a\" of a row of spG_Invoices is no whole number of 32 bits. [key-kind]\n"
     "XST2.txt:95: error: parmIs: The key \"a\" of a row of spG_Invoices is no whole number of 32 bits. "
     "[key-kind]\n"},
};

class VerifyFinds : public testing::TestWithParam<SeededFault> {};

}  // namespace

TEST_P(VerifyFinds, TheSeededFault) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    shop.sql(view(GetParam().query, GetParam().select));
    const auto ran = shop.verify();
    EXPECT_EQ(withoutNotes(ran.out), GetParam().found);
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.status, *GetParam().found == '\0' ? 0 : 1);
}
INSTANTIATE_TEST_SUITE_P(Verify, VerifyFinds, testing::ValuesIn(faults),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(Verify, FindsNothingInTheSamples) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    const auto ran = shop.verify();
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(withoutNotes(ran.out), "");
    EXPECT_EQ(std::ranges::count(ran.out, '\n'), 5) << "a remark for each paragraph with thumbnails";
    EXPECT_TRUE(ran.out.starts_with("XST2.txt:21: remark: queryIs: The folder \"/srv/shop/pictures/")) << ran.out;
    EXPECT_EQ(shop.verify({"--strict"}).status, 1);
    // Deeper, with all rows.
    EXPECT_EQ(withoutNotes(shop.verify({"--depth", "20", "--rows", "1000"}).out), "");
}

TEST(Verify, SaysNothingWhereThePicturesAre) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    const auto picture = shop.folder() + "/1.gif";
    writeBytes(picture, "GIF89a, or nearly");
    writeBytes(shop.folder() + "/2.gif", "<svg/>");
    for (const char* const query :
         {"spW_TypePictures", "spW_JobPictures", "spW_FleetPictures", "spW_ForSalePictures"})
        shop.sql(view(query, "SELECT 1 AS ID, '" + picture + "' AS FILEPicture"));
    shop.sql(view("spW_StaffPictures", "SELECT 1 AS ID, '" + picture + "' AS FILEPicture UNION SELECT 2, NULL"));
    EXPECT_EQ(shop.verify({"--strict"}).out, "");
    shop.sql(view("spW_StaffPictures", "SELECT 1 AS ID, '" + shop.folder() + "/3.gif' AS FILEPicture"));
    EXPECT_EQ(shop.verify().out,
              "XST2.txt:101: error: queryIs: \"" + shop.folder() + "/3.gif\" is not there. [file]\n");
    shop.sql(view("spW_StaffPictures", "SELECT 1 AS ID, '" + shop.folder() + "/2.gif' AS FILEPicture"));
    EXPECT_EQ(shop.verify().out,
              "XST2.txt:101: error: queryIs: \"" + shop.folder() + "/2.gif\" is no picture. [file]\n");
}

TEST(Verify, FindsQueriesThatAreNotThere) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    shop.sql(
        "DROP VIEW spW_ShopFront;\nDROP VIEW spW_WeekSummary;\nDROP TRIGGER spW_CloseDay;\nDROP VIEW "
        "spG_DaysOfMonth;");
    EXPECT_EQ(withoutNotes(shop.verify().out),
              "XST1.txt:59: error: queryIs: The database has no query spG_DaysOfMonth. [query-missing]\n"
              "XST2.txt:2: error: queryIs: The database has no query spW_ShopFront. [query-missing]\n"
              "XST2.txt:3: error: queryIs: The database has no query spW_WeekSummary. [query-missing]\n"
              "XST2.txt:99: error: queryIs: The database has no action query spW_CloseDay. [query-missing]\n");
}

TEST(Verify, FindsColumnsThatDoNotFit) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    Seeded shop;
    shop.paragraphs("\"C\",0,\"1:4\"", "\"C\",0,\"4:1\"");
    shop.paragraphs("\"Till count\",\"spW_TillCount\",\"Today\",\"S\",0,\"2:3\"",
                    "\"Till count\",\"spW_TillCount\",\"Today\",\"S\",0,\"2:9\"");
    shop.paragraphs("\"Price list\",\"spW_ForSale\",\"\",\"S\",0,\"4\"",
                    "\"Price list\",\"spW_ForSale\",\"\",\"S\",0,\"4;5\"");
    shop.paragraphs("\"spW_SpentByYear\",\"\",\"C\",0,\"1:3\"", "\"spW_SpentByYear\",\"\",\"C\",0,\"3\"");
    shop.paragraphs("\"spW_TakingsOfYear\",\"CKey04\",\"C\",0,\"1:2\"",
                    "\"spW_TakingsOfYear\",\"CKey04\",\"C\",0,\"1:7\"");
    shop.nodes("\"spG_HiresOfCustomer\",\"Lkey\"", "\"spG_HiresOfCustomer\",\"CKey05\"");
    EXPECT_EQ(
        withoutNotes(shop.verify().out),
        "XST1.txt:49: error: parmIs: The key \"48\" of a row of spG_CustomersByInitial has 2 characters, not 5. "
        "[key-kind]\n"
        "XST2.txt:53: error: colsAre: The columns of a chart are X:Y or All. [columns]\n"
        "XST2.txt:56: error: colsAre: The columns are numbers with colons between them, or All. [columns]\n"
        "XST2.txt:88: error: colsAre: There is no column 7; the last one is 4, \"Sales\". [column-missing]\n"
        "XST2.txt:98: error: colsAre: Column 1, \"Section\", holds no numbers but \"Hire\". [column-text]\n"
        "XST2.txt:100: error: colsAre: There is no column 9; the last one is 3, \"Amount\". [column-missing]\n");
}

TEST(Verify, FindsWhatIsTooSlow) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    shop.sql(view("spW_DepositsHeld",
                  "WITH RECURSIVE N(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM N) SELECT count(*) AS ID FROM N"));
    const auto ran = shop.verify({"--seconds", "2"});
    EXPECT_EQ(withoutNotes(ran.out),
              "XST2.txt:96: warning: queryIs: spW_DepositsHeld takes longer than 2000 ms. [query-too-slow]\n");
    EXPECT_EQ(ran.status, 1);
}

TEST(Verify, PrintsForPrograms) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    shop.sql("DROP VIEW spW_WeekSummary;");
    const auto json = shop.verify({"--format", "json"}).out;
    EXPECT_NE(json.find(R"({"file":"XST2.txt","line":3,"field":"queryIs","level":"error","rule":"query-missing",)"
                        R"("message":"The database has no query spW_WeekSummary."})"),
              std::string::npos)
        << json;
    const auto sarif = shop.verify({"--format", "sarif"}).out;
    EXPECT_NE(sarif.find(R"({"ruleId":"query-missing","level":"error")"), std::string::npos) << sarif;
    EXPECT_NE(sarif.find(R"({"id":"key-kind","shortDescription":{"text":"The keys of a level must fit)"),
              std::string::npos)
        << sarif;
}

TEST(Verify, RefusesWhatItCannotUse) {
    const auto refused = [](const std::vector<std::string>& more) {
        std::vector<std::string> arguments = {"verify", sampleNodes, sampleParagraphs};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const auto ran = pelmo(arguments);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.out, "");
        return ran.err;
    };
    EXPECT_EQ(refused({"--db", "sqlite:/nowhere/shop.db"}),
              "pelmo-scheme: /nowhere/shop.db: there is no such file\n");
    EXPECT_EQ(refused({"--db", "sqlite:" + sampleNodes}),
              "pelmo-scheme: " + sampleNodes + ": file is not a database\n");
    EXPECT_EQ(refused({"--db", "shop.db"}),
              "pelmo-scheme: The address of the database begins with none that is known: write sqlite:FILE, "
              "postgresql://USER@HOST/NAME, mariadb://USER@HOST/NAME or odbc:DSN.\n");
    EXPECT_EQ(refused({"--db", "sqlite://nowhere/shop.db"}),
              "pelmo-scheme: The address of a file has no slashes of its own: write sqlite:nowhere/shop.db.\n");
    EXPECT_EQ(refused({"--db", "sqlite:///nowhere/shop.db"}),
              "pelmo-scheme: ///nowhere/shop.db: there is no such file\n");
    EXPECT_EQ(refused({"--db", "sqlite:"}),
              "pelmo-scheme: The address of the database ends too early: write sqlite:FILE, "
              "postgresql://USER@HOST/NAME, mariadb://USER@HOST/NAME or odbc:DSN.\n");
    for (const char* const address :
         {"postgresql://me:tiger@localhost/shop", "mariadb://me:tiger@localhost/shop",
          "mysql://me%3Atiger@localhost/shop", "postgresql://localhost/shop?password=tiger",
          "postgresql://me:ti/ger@localhost/shop", "odbc:DSN=shop;PWD=tiger"}) {
        const auto message = refused({"--db", address});
        EXPECT_TRUE(message.starts_with("pelmo-scheme: The address of the database holds a password, ")) << message;
        EXPECT_EQ(message.find("ger"), std::string::npos) << message;
    }
    EXPECT_EQ(refused({"--db", "postgresql://localhost/shop?colour=red"}),
              "pelmo-scheme: The address of the database has an option that is not known; those known are host, "
              "socket, service, sslmode, sslcert, sslkey, sslrootcert, connect_timeout and application_name.\n");
    for (const char* const option : {"host", "socket", "service", "sslmode", "sslcert", "sslkey", "sslrootcert",
                                     "connect_timeout", "application_name"}) {
        const auto message = refused({"--db", "postgresql://127.0.0.1:1/none?" + std::string(option) + "=1"});
        EXPECT_TRUE(message.starts_with("pelmo-scheme: The database cannot be reached: ")) << option << message;
    }
    EXPECT_EQ(refused({"--db", "mariadb://localhost/shop?socket=a;b"}).substr(0, 66),
              "pelmo-scheme: The address of the database has an option that is no");
    const SchemeFolder rootless(navHeader + "2,\"a\",\"F\",1,\"\",\"\",\"\",\"\"\r\n", webHeader);
    const auto ran = pelmo({"verify", rootless.nodes(), rootless.paragraphs(), "--db", "sqlite:" + sampleNodes});
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "pelmo-scheme: " + rootless.nodes() +
                           ": no node has the parent 0, and so there is no page to look at\n");
    EXPECT_EQ(refused({"--db", "sqlite:" + sampleNodes, "--today", "5.3.2026"}),
              "pelmo-scheme: --today takes a day such as 2026-03-05\n");
    EXPECT_NE(refused({}).find("--db is required"), std::string::npos);
}

TEST(Verify, FindsInPostgreSQLWhatAFunctionTakes) {
    if (PostgreSQL::programs().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
    const PostgreSQL server;
    const Environment host("PGHOST", server.environment().at(0).substr(7));
    const Environment user("PGUSER", "wizard");
    server.run("SET client_min_messages = warning;\n" + bytesOf(sample("shop-postgresql.sql")));
    const auto verify = [] {
        return pelmo({"verify", sampleNodes, sampleParagraphs, "--db", "postgresql:///postgres"});
    };
    const auto clean = verify();
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, "");
    EXPECT_EQ(withoutNotes(clean.out), "");
    server.run(
        "DROP FUNCTION spW_MoneyOwed;\nDROP FUNCTION spW_HireRates;\n"
        "CREATE FUNCTION spW_HireRates(a integer, b integer DEFAULT 1) RETURNS TABLE (\"ID\" integer) LANGUAGE sql "
        "AS\n"
        "    $$ SELECT 1 $$;\n"
        "DROP FUNCTION spW_ClubHead;\n"
        "CREATE FUNCTION spW_ClubHead(a integer) RETURNS TABLE (\"ID\" integer) LANGUAGE sql AS $$ SELECT 1 $$;\n");
    const auto found = withoutNotes(verify().out);
    const auto expected =
        sampleParagraphs +
        ":4: error: queryIs: spW_HireRates takes 1 to 2 values, and is called with 0, the parameter included. "
        "[query-arguments]\n" +
        sampleParagraphs + ":80: error: queryIs: spW_ClubHead fails for the node \"";
    EXPECT_EQ(found.substr(0, expected.size()), expected);
    EXPECT_NE(found.find("invalid input syntax for type integer"), std::string::npos) << found;
    EXPECT_TRUE(found.ends_with(sampleParagraphs +
                                ":91: error: queryIs: The database has no query spW_MoneyOwed. [query-missing]\n"))
        << found;
    EXPECT_EQ(std::ranges::count(found, '\n'), 3) << found;
}

TEST(Verify, RunsNoActionInMariaDBUnlessItIsTold) {
    if (!MariaDB::isThere()) GTEST_SKIP() << "MariaDB is not installed";
    const MariaDB server;
    const Environment home("HOME", server.home().string());
    server.run(bytesOf(sample("shop-mariadb.sql")));
    const auto verify = [](const std::vector<std::string>& more) {
        std::vector<std::string> arguments = {"verify", sampleNodes, sampleParagraphs, "--db", "mariadb:///test"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return pelmo(arguments);
    };
    const auto plain = verify({});
    EXPECT_EQ(plain.status, 0);
    const auto remarks = withoutNotes(plain.out);
    EXPECT_EQ(std::ranges::count(remarks, '\n'), 6) << remarks;
    EXPECT_TRUE(remarks.starts_with(sampleParagraphs +
                                    ":14: remark: queryIs: spW_AddLateCharges was not run: this database cannot take "
                                    "back what it does. [action-not-run]\n"))
        << remarks;
    const auto told = verify({"--run-actions"});
    EXPECT_EQ(told.status, 0);
    EXPECT_EQ(withoutNotes(told.out), "");
    server.run(
        "DROP PROCEDURE spW_HireRates;\nCREATE PROCEDURE spW_HireRates(a int) SELECT a AS ID;\n"
        "DROP PROCEDURE spW_MoneyOwed;\nCREATE PROCEDURE spW_MoneyOwed(a text) SET @seen = 1;\n");
    EXPECT_EQ(withoutNotes(verify({"--run-actions"}).out),
              sampleParagraphs +
                  ":4: error: queryIs: spW_HireRates takes 1 value, and is called with 0, the parameter included. "
                  "[query-arguments]\n" +
                  sampleParagraphs + ":91: error: queryIs: The query returns no fields. [first-field]\n");
}

TEST(Verify, SaysThatTheDatabaseIsLocked) {
    if (!Sqlite::isThere()) GTEST_SKIP() << "sqlite3 is not installed";
    const Seeded shop;
    const auto file = shop.folder() + "/shop.db";
    const auto isLocked = shop.folder() + "/locked";
    const auto isWaiting = writeBytes(shop.folder() + "/waiting", "").string();
    const Background other({"sh", "-c",
                            "(echo 'BEGIN IMMEDIATE;\n.shell touch " + isLocked + "'; while [ -e " + isWaiting +
                                " ]; do sleep 0.1; done) | exec sqlite3 -batch " + file},
                           shop.folder() + "/log", As::Caller);
    for (int i = 0; i < 300 && !std::filesystem::exists(isLocked); ++i) usleep(100'000);
    const auto ran = shop.verify();
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err,
              "pelmo-scheme: The database cannot be read now, perhaps because another program is writing to it: "
              "database is locked\n");
    std::filesystem::remove(isWaiting);
}

TEST(Verify, MissesTheQueryOfEveryTypeThatHasOne) {
    auto nodes = navHeader + "1,\"Root\",\"F\",0,\"\",\"\",\"\",\"\"\r\n";
    auto paragraphs = webHeader;
    int id = 1;
    for (const auto& type : nodeTypes)
        nodes += std::to_string(++id) + ",\"Node\",\"" + type.letter + "\",1,\"spG_" + type.letter +
                 "\",\"\",\"\",\"\"\r\n";
    for (const std::string unknown : {"X", "g"})
        nodes += std::to_string(++id) + ",\"Node\",\"" + unknown + "\",1,\"spG_" + unknown + "\",\"\",\"\",\"\"\r\n";
    for (const auto& type : paragraphTypes)
        paragraphs += std::to_string(++id) + ",1,1,\"Title\",\"spW_" + type.letter + "\",\"\",\"" + type.letter +
                      "\",0,\"\",\"\"\r\n";
    const SchemeFolder files(nodes, paragraphs);
    const TempFolder folder;
    writeBytes(folder / "empty.db", "");
    const auto out =
        pelmo({"verify", files.nodes(), files.paragraphs(), "--db", "sqlite:" + (folder / "empty.db").string()}).out;
    for (const auto& type : nodeTypes) {
        const auto words = std::string("The database has no query spG_") + type.letter + ".";
        EXPECT_EQ(out.find(words) != std::string::npos, type.hasQuery) << type.letter << out;
    }
    for (const auto& type : paragraphTypes) {
        const auto words =
            std::string("The database has no ") + (type.isAction ? "action " : "") + "query spW_" + type.letter + ".";
        EXPECT_NE(out.find(words), std::string::npos) << type.letter << out;
    }
}
