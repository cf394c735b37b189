// Test support for languages: English, German, German (Austria) falling
// back to German, French and Italian, the domain offering the first three.
#pragma once

#include "resources/testing/resourcestest.h"

#include <vector>

// Gives language tests a known set of languages on top of the users and kernel that ResourcesTest
// sets up. A test calls MakeLanguages first; it commits the five languages, then links Austrian to
// German and configures the offered list in steps of their own. SetFallback can afterwards link
// further languages, and Addresses and Addr turn results and expected ids into comparable text.
class LanguageTest : public ResourcesTest {
 protected:
  static constexpr JuxLib::ObjectId kEnglish = JuxLib::MakeId(2400, 200);
  static constexpr JuxLib::ObjectId kGerman = JuxLib::MakeId(2400, 201);
  static constexpr JuxLib::ObjectId kAustrian = JuxLib::MakeId(2400, 202);
  static constexpr JuxLib::ObjectId kFrench = JuxLib::MakeId(2400, 203);
  static constexpr JuxLib::ObjectId kItalian = JuxLib::MakeId(2400, 204);
  // Belongs to the meta-model and is not made here; MakeLanguages only clears its default mark.
  static constexpr JuxLib::ObjectId kMetaDefaultLanguage = JuxLib::MakeId(1, 9);

  // `default_language` is marked as the installation's default.
  void MakeLanguages(JuxLib::ObjectId default_language) {
    JuxLib::ModelBuilder builder;
    builder.SetEntry("languages");
    struct Made {
      JuxLib::ObjectId id;
      const char* name;
      const char* code;
    };
    const Made languages[] = {{kEnglish, "english", "en"},
                              {kGerman, "german", "de"},
                              {kAustrian, "austrian", "de-AT"},
                              {kFrench, "french", "fr"},
                              {kItalian, "italian", "it"}};
    for (const Made& language : languages) {
      // With kGerman as argument only the second entry gets the mark; an id outside the table
      // marks none of the five.
      builder.Language(language.id, language.name, language.code, language.id == default_language);
    }
    // The meta-model's own default language steps back.
    builder.Set(kMetaDefaultLanguage, JuxLib::Meta::kLanguageDefault,
                JuxLib::CJuxBoolean::FromBool(false));
    // A failed commit returns here, so neither the fallback nor the offered list is set.
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    SetFallback(kAustrian, kGerman);
    Configure(JuxId_offeredlanguages, Objects({kEnglish, kGerman, kAustrian}));
  }

  static void SetFallback(JuxLib::ObjectId language, JuxLib::ObjectId next) {
    JuxLib::ModelBuilder builder;
    builder.Set(language, JuxLib::Meta::kLanguageFallback, Objects({next}));
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static std::vector<std::string> Addresses(const JuxLib::CJuxValue& list) {
    std::vector<std::string> addresses;
    // Keeps the list's order and length: an element that holds no object gives an empty string.
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      addresses.push_back(Address(JuxLib::CJuxValueArray::GetData(list)[i]));
    }
    return addresses;
  }
  static std::string Addr(JuxLib::ObjectId id) { return Address(Object(id)); }
};
