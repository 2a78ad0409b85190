// TStringList: list operations, texts, comma texts, name=value lines, sorting, files, and the
// script members reached by name.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "BuiltinTestSupport.h"
#include "engine/builtins/StringList.h"
#include "fakes/TempFolder.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;
using testing::utf8;

// Each test gets a new temporary folder for file checks and a new, empty list.
class StringListTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        m_folder = std::make_unique<fakes::TempFolder>();
        m_dir = m_folder->path();
    }
    void TearDown() override {
        m_folder.reset();
        BuiltinTest::TearDown();
    }
    // Runs the action and returns the ScriptError message, or "no error" if nothing was thrown, so
    // error text can be compared as a string.
    std::string errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "no error";
    }
    // The list's file methods take UTF-16 paths, so the UTF-8 path of the temp folder entry is
    // converted.
    std::u16string pathOf(const char* name) {
        return platform::utf8ToUtf16((m_dir / name).string());
    }

    std::unique_ptr<fakes::TempFolder> m_folder;
    std::filesystem::path m_dir;
    StringList m_list;
};

// add returns the new item's index. insert at an index equal to count appends. at and remove
// reject that same index. The error message carries the bad index.
TEST_F(StringListTest, AddInsertDeleteAndBounds) {
    EXPECT_EQ(m_list.add(u"b"), 0);
    EXPECT_EQ(m_list.add(u"c"), 1);
    m_list.insert(0, u"a");
    m_list.insert(3, u"d");
    EXPECT_EQ(utf8(m_list.commaText()), "a,b,c,d");
    m_list.remove(1);
    EXPECT_EQ(utf8(m_list.commaText()), "a,c,d");
    EXPECT_EQ(m_list.count(), 3);
    EXPECT_EQ(errorOf([&] { m_list.at(3); }), "List index out of bounds (3)");
    EXPECT_EQ(errorOf([&] { m_list.remove(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(errorOf([&] { m_list.insert(5, u"x"); }), "List index out of bounds (5)");
    m_list.clear();
    EXPECT_EQ(m_list.count(), 0);
}

// Every line, the last included, ends in CR LF. setText splits on CR LF, lone LF or lone CR. A
// final break adds no empty item, but a blank line inside the text is kept. Empty text gives no
// items.
TEST_F(StringListTest, TextEndsEachLineWithCrLf) {
    m_list.add(u"one");
    m_list.add(u"\u062f\u0648");
    EXPECT_EQ(m_list.text(), u"one\r\n\u062f\u0648\r\n");
    m_list.setText(u"a\r\nb\nc\rd\r\n");
    EXPECT_EQ(utf8(m_list.commaText()), "a,b,c,d");
    m_list.setText(u"a\r\n\r\nb");
    EXPECT_EQ(m_list.count(), 3);
    EXPECT_EQ(m_list.at(1), u"");
    m_list.setText(u"");
    EXPECT_EQ(m_list.count(), 0);
    EXPECT_EQ(m_list.text(), u"");
}

// Unquoted spaces separate items just like commas, and spaces around items are trimmed. Quoted
// items keep spaces and turn a doubled quote into one quote. Empty items between or after commas
// are kept. Going back, items with spaces or quotes are quoted again. A lone "" reads as one empty
// item and writes back quoted, which sets it apart from an empty list.
TEST_F(StringListTest, CommaTextBothWays) {
    struct Case {
        const char16_t* input;
        const char* items;  // joined with '|'
        const char* back;
    };
    const Case cases[] = {
        {u"a,b,c", "a|b|c", "a,b,c"},
        {u"a, b ,c", "a|b|c", "a,b,c"},
        {u"a b", "a|b", "a,b"},
        {u"\"a b\",\"say \"\"hi\"\"\"", "a b|say \"hi\"", "\"a b\",\"say \"\"hi\"\"\""},
        {u"a,,b", "a||b", "a,,b"},
        {u"a,", "a|", "a,"},
        {u"", "", ""},
        {u"\"\"", "", "\"\""},
    };
    for (const auto& c : cases) {
        m_list.setCommaText(c.input);
        std::string joined;
        for (int i = 0; i < m_list.count(); ++i) {
            joined += (i ? "|" : "") + utf8(m_list.at(i));
        }
        EXPECT_EQ(joined, c.items) << utf8(c.input);
        EXPECT_EQ(utf8(m_list.commaText()), c.back) << utf8(c.input);
    }
}

// indexOf ignores case by default and returns the first match, so "APPLE" finds "Apple" at 1
// before "apple" at 4. sort compares character codes, putting uppercase first and "é" after every
// ASCII letter.
TEST_F(StringListTest, SearchIgnoresCaseAndSortingOrdersWithoutIt) {
    m_list.setCommaText(u"pear,Apple,banana,\u00e9clair,apple");
    EXPECT_EQ(m_list.indexOf(u"APPLE"), 1);
    EXPECT_EQ(m_list.indexOf(u"plum"), -1);
    m_list.sort();
    EXPECT_EQ(utf8(m_list.commaText()), "Apple,apple,banana,pear,\u00e9clair");
    // Setting CaseSensitive through the script property makes later searches exact.
    m_list.setProperty(u"CaseSensitive", Value(true));
    EXPECT_EQ(m_list.indexOf(u"APPLE"), -1);
}

// In a sorted list, add returns the insertion position. A value that equals an existing one
// ignoring case ("M" against "m") is not added, and its present index is returned. Any change that
// could break the order throws.
TEST_F(StringListTest, SortedListKeepsOrderAndIgnoresDuplicates) {
    m_list.setSorted(true);
    EXPECT_EQ(m_list.add(u"m"), 0);
    EXPECT_EQ(m_list.add(u"c"), 0);
    EXPECT_EQ(m_list.add(u"x"), 2);
    EXPECT_EQ(m_list.add(u"M"), 1);  // already there
    EXPECT_EQ(utf8(m_list.commaText()), "c,m,x");
    EXPECT_EQ(errorOf([&] { m_list.insert(0, u"a"); }), "Operation not allowed on sorted list");
    EXPECT_EQ(errorOf([&] { m_list.set(0, u"a"); }), "Operation not allowed on sorted list");
    m_list.add(u"k=1");
    EXPECT_EQ(errorOf([&] { m_list.setValue(u"k", u"2"); }),
              "Operation not allowed on sorted list");
    // An empty value deletes the k line instead of writing it, so it is allowed on a sorted list.
    m_list.setValue(u"k", u"");  // removing a line is allowed
    EXPECT_EQ(utf8(m_list.commaText()), "c,m,x");
}

// Names match without case. A missing name or a line with no '=' gives an empty text. setValue
// rewrites an existing line where it stands and appends a new name at the end. An empty value
// removes the line.
TEST_F(StringListTest, NameValueLines) {
    m_list.setText(u"host=example.org\r\nport=80\r\nplain\r\n");
    EXPECT_EQ(m_list.value(u"PORT"), u"80");
    EXPECT_EQ(m_list.value(u"missing"), u"");
    EXPECT_EQ(m_list.nameAt(0), u"host");
    EXPECT_EQ(m_list.nameAt(2), u"");
    m_list.setValue(u"port", u"8080");
    m_list.setValue(u"user", u"ali");
    EXPECT_EQ(m_list.text(), u"host=example.org\r\nport=8080\r\nplain\r\nuser=ali\r\n");
    m_list.setValue(u"host", u"");
    EXPECT_EQ(m_list.indexOfName(u"host"), -1);
    EXPECT_EQ(m_list.count(), 3);
}

// The saved file is UTF-8 with no BOM, and each line ends with CR LF. Loading skips a UTF-8 BOM
// and decodes UTF-16 little-endian after an FF FE mark.
TEST_F(StringListTest, SavesAndLoadsUtf8Files) {
    m_list.add(u"\u0633\u0644\u0627\u0645");
    m_list.add(u"line two");
    m_list.saveToFile(pathOf("out.txt"));
    std::ifstream in(m_dir / "out.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\r\nline two\r\n");

    StringList loaded;
    loaded.loadFromFile(pathOf("out.txt"));
    EXPECT_EQ(loaded.text(), m_list.text());

    std::ofstream(m_dir / "bom.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                          "a\nb";
    loaded.loadFromFile(pathOf("bom.txt"));
    EXPECT_EQ(utf8(loaded.commaText()), "a,b");
    // The explicit length of 10 keeps the embedded NUL bytes that a plain C string would stop at.
    std::ofstream(m_dir / "utf16.txt", std::ios::binary) << std::string(
        "\xFF\xFE"
        "a\0\r\0\n\0b\0",
        10);
    loaded.loadFromFile(pathOf("utf16.txt"));
    EXPECT_EQ(utf8(loaded.commaText()), "a,b");
}

// Both messages quote the full path given, so the same text can be built from the test's own path.
TEST_F(StringListTest, FileErrorsNameTheFile) {
    const std::u16string missing = pathOf("missing.txt");
    EXPECT_EQ(errorOf([&] { m_list.loadFromFile(missing); }),
              "Cannot open file \"" + utf8(missing) + "\"");
    const std::u16string badTarget = pathOf("no_such_folder/out.txt");
    EXPECT_EQ(errorOf([&] { m_list.saveToFile(badTarget); }),
              "Cannot create file \"" + utf8(badTarget) + "\"");
}

// The class is found under a lowercase name, but className gives the canonical spelling. Methods
// and properties match by name without case. Count works as a property and as a method. An empty
// indexed name reaches the default indexed property, Strings. The {&zero, 1} argument is a span of
// one index value. Values converts 5 to text. Names[0] is empty because "z" has no '='.
TEST_F(StringListTest, ScriptMembersByName) {
    const BuiltinClass* stringList = findBuiltinClass(u"tstringlist");
    const ObjectRef object = stringList->create(*stringList, m_context, {});
    ASSERT_TRUE(object);
    EXPECT_EQ(object->className(), u"TStringList");
    std::vector<Value> args{Value(u"x")};
    EXPECT_EQ(object->callMethod(u"add", args).toInt32(), 0);
    args = {Value(u"y")};
    object->callMethod(u"ADD", args);
    EXPECT_EQ(object->getProperty(u"count").toInt32(), 2);
    EXPECT_EQ(object->callMethod(u"Count", {}).toInt32(), 2);
    const Value zero(0);
    EXPECT_EQ(object->getIndexed(u"", {&zero, 1}).text(), u"x");
    object->setIndexed(u"Strings", {&zero, 1}, Value(u"z"));
    EXPECT_EQ(object->getProperty(u"CommaText").text(), u"z,y");
    const Value key(u"k");
    object->setIndexed(u"Values", {&key, 1}, Value(5));
    EXPECT_EQ(object->getIndexed(u"values", {&key, 1}).text(), u"5");
    EXPECT_EQ(object->getIndexed(u"Names", {&zero, 1}).text(), u"");
    object->setProperty(u"Text", Value(u"b\r\na"));
    // Turning Sorted on after setting Text sorts the lines already present.
    object->setProperty(u"Sorted", Value(true));
    EXPECT_EQ(object->getProperty(u"Text").text(), u"a\r\nb\r\n");
    EXPECT_TRUE(object->hasMethod(u"savetofile"));
    EXPECT_TRUE(object->hasProperty(u"commatext"));
    EXPECT_FALSE(object->hasProperty(u"Capacity"));
    EXPECT_EQ(errorOf([&] { object->getProperty(u"Capacity"); }),
              "TStringList has no property 'Capacity'");
    EXPECT_EQ(errorOf([&] { object->callMethod(u"Add", {}); }),
              "TStringList.Add takes 1 argument(s), not 0");
    // After Free the object still answers calls and reports no items.
    object->callMethod(u"Free", {});
    EXPECT_EQ(object->getProperty(u"Count").toInt32(), 0);
}

}  // namespace
}  // namespace tarn::script
