// The objects of the meta-model that the kernel itself reads: the system
// classes, the attributes that describe classes, attribute definitions,
// types, names, users and rights, and the kernel's own error objects. All
// live in the system component JUXSYSTEM@1.1 (JUX.1.1.1.n); model/meta.json
// defines them and the loader refuses a meta-model that lacks one.
#pragma once

#include "juxlib/address.h"

namespace JuxLib::Meta {

constexpr std::uint16_t kSystemComponent = 1;
// Objects created at run time get addresses JUX.1.9999.1.n.
constexpr std::uint16_t kRuntimeComponent = 9999;

constexpr ObjectId Sys(std::uint32_t number) { return MakeId(kSystemComponent, number); }

// Classes.
constexpr ObjectId kObject = Sys(402);           // the root of every class
constexpr ObjectId kComponentObject = Sys(405);  // objects named by a model reference
constexpr ObjectId kStringObject = Sys(406);     // string resources: text in kNames
constexpr ObjectId kErrorMessage = Sys(407);     // error objects: text in kNames
constexpr ObjectId kObjectClass = Sys(430);      // classes
constexpr ObjectId kLanguage = Sys(403);
constexpr ObjectId kUser = Sys(445);
constexpr ObjectId kGroup = Sys(446);  // roles
constexpr ObjectId kSoftwareComponent = Sys(44);
constexpr ObjectId kAccessRight = Sys(46);
constexpr ObjectId kAccessGrant = Sys(47);
constexpr ObjectId kUserEnvironment = Sys(48);

// Type objects: the type of an attribute definition (kAttrType) and of
// method parameters. Their class tells the kind of value.
constexpr ObjectId kType = Sys(408);  // base; kTypeMultiple
constexpr ObjectId kStringType = Sys(409);
constexpr ObjectId kIntegerType = Sys(410);
constexpr ObjectId kFloatType = Sys(411);
constexpr ObjectId kBooleanType = Sys(412);
constexpr ObjectId kDateTimeType = Sys(413);
constexpr ObjectId kContentType = Sys(414);
constexpr ObjectId kEnumerationType = Sys(415);  // kEnumEntries, kEnumSortOrder
constexpr ObjectId kObjectType = Sys(416);
constexpr ObjectId kAggregateType = Sys(417);  // kAggregateAttributes
constexpr ObjectId kDictionaryType = Sys(49);
constexpr ObjectId kInterfaceType = Sys(50);

// Attribute definitions, one class per kind of value.
constexpr ObjectId kAttributeDefinition = Sys(418);
constexpr ObjectId kStringAttribute = Sys(419);
constexpr ObjectId kIntegerAttribute = Sys(420);
constexpr ObjectId kFloatAttribute = Sys(421);
constexpr ObjectId kBooleanAttribute = Sys(422);
constexpr ObjectId kDateTimeAttribute = Sys(423);
constexpr ObjectId kContentAttribute = Sys(424);
constexpr ObjectId kEnumAttribute = Sys(425);
constexpr ObjectId kObjectAttribute = Sys(426);
constexpr ObjectId kAggregateAttribute = Sys(427);
constexpr ObjectId kDictionaryAttribute = Sys(70);

// Attributes every object has. kObjClass and kObjAddress are computed and
// cannot be set; kObjComponent, when not set, answers the default component
// of the address's domain (store.h).
constexpr ObjectId kObjName = Sys(51);  // reference name, unique in the component
constexpr ObjectId kObjClass = Sys(52);
constexpr ObjectId kObjAddress = Sys(53);
constexpr ObjectId kObjComponent = Sys(144);  // object: the object's component
constexpr ObjectId kNames = Sys(147);         // display names: kLanguageString list
constexpr ObjectId kObjIcon = Sys(644);       // object: the icon (a class's serves its objects)
constexpr ObjectId kObjAspect = Sys(91);      // object: the aspect a class's object takes on

// Classes and attribute definitions.
constexpr ObjectId kBaseClasses = Sys(217);       // object list
constexpr ObjectId kClassAttributes = Sys(54);    // object list: attributes the class defines
constexpr ObjectId kClassFlags = Sys(218);        // integer of a class: its flags word
constexpr ObjectId kAttrType = Sys(160);          // the type object
constexpr ObjectId kAttrMultiple = Sys(55);       // boolean: several values
constexpr ObjectId kAttrVersionChange = Sys(56);  // boolean: may change in a version object
constexpr ObjectId kTypeMultiple = Sys(150);      // boolean of a type object

// Aggregate and enumeration types.
constexpr ObjectId kAggregateAttributes = Sys(157);  // object list, in order
constexpr ObjectId kEnumSortOrder = Sys(152);
constexpr ObjectId kEnumEntries = Sys(156);    // kEnumEntry list
constexpr ObjectId kEnumEntry = Sys(57);       // aggregate type of an entry
constexpr ObjectId kEnumValue = Sys(153);      // integer
constexpr ObjectId kEnumReference = Sys(154);  // string
constexpr ObjectId kEnumNames = Sys(155);      // kLanguageString list

// Multilingual texts: lists of kLanguageString aggregates.
constexpr ObjectId kLanguageString = Sys(41);
constexpr ObjectId kLangLanguage = Sys(75);        // object: the language
constexpr ObjectId kLangText = Sys(76);            // string
constexpr ObjectId kLanguageCode = Sys(126);       // string of a language: "en"
constexpr ObjectId kLanguageDefault = Sys(58);     // boolean of a language
constexpr ObjectId kLanguageFallback = Sys(4710);  // object list of a language

// Components ("NAME@a.b"): a and b are the ids of the domain the component
// belongs to; several components may share one domain.
constexpr ObjectId kDomainMajor = Sys(238);  // integer: a
constexpr ObjectId kDomainMinor = Sys(239);  // integer: b

// Error objects.
constexpr ObjectId kErrorCode = Sys(59);  // integer: the HRESULT of the error

// Users, roles, environments.
constexpr ObjectId kUserRoles = Sys(60);            // kUserRole list
constexpr ObjectId kUserRole = Sys(61);             // aggregate type
constexpr ObjectId kUserRoleGroup = Sys(62);        // object: the role
constexpr ObjectId kUserActive = Sys(63);           // boolean
constexpr ObjectId kUserEnvironmentAttr = Sys(64);  // object: the user's environment
constexpr ObjectId kUserLanguage = Sys(65);         // object: the user's language

// Rights: a grant gives its subjects (users or roles) its rights on its
// targets (objects, or classes for all their instances).
constexpr ObjectId kGrantSubjects = Sys(66);
constexpr ObjectId kGrantTargets = Sys(67);
constexpr ObjectId kGrantRights = Sys(68);
constexpr ObjectId kRightRead = Sys(336);
constexpr ObjectId kRightChange = Sys(339);

// The kernel's own errors.
constexpr ObjectId kErrNoReadAccess = Sys(71);
constexpr ObjectId kErrNoChangeAccess = Sys(72);
constexpr ObjectId kErrNoObject = Sys(73);     // unknown, deleted or ghost object
constexpr ObjectId kErrNoAttribute = Sys(74);  // the class does not define the attribute
constexpr ObjectId kErrVersionReadOnly = Sys(69);
constexpr ObjectId kErrInvalidValue = Sys(1058);  // a value that does not fit the attribute
constexpr ObjectId kErrRestoreOtherUser = Sys(13083);
constexpr ObjectId kErrRestoreDamaged = Sys(13084);
constexpr ObjectId kErrRestoreNoChanges = Sys(6876);
// A store that would make a dictionary hold itself (a cycle of counted
// references that nothing frees and no backup can write).
constexpr ObjectId kErrDictionaryHoldsItself = Sys(13102);

// Transaction-variable components used by the kernel.
constexpr ObjectId kTxVarKernel = Sys(8);

// Shares: an object (and what lies below it through kShareChildren) that a
// token in a public link opens for reading, without signing in
// (shareactions.h).
constexpr ObjectId kShare = Sys(12590);              // class
constexpr ObjectId kShareToken = Sys(12591);         // string: the link's token
constexpr ObjectId kShareObject = Sys(12592);        // object: what is shared
constexpr ObjectId kShareValidUntil = Sys(12593);    // date-time, universal; none: no end
constexpr ObjectId kSharePasswordHash = Sys(12594);  // string: salted hash; none: open
constexpr ObjectId kShareChildren = Sys(12626);      // object list: the children shown
// The role every visitor of the public pages holds: what grants give it, a
// visitor may do (never change).
constexpr ObjectId kPublicVisitors = Sys(12606);
// The share record that a passed check leaves in transaction variable
// kShareRecordVariable of kTxVarKernel: its entry (kSharedEntry, whose
// kSharedEntryObject is the shared object) and the folder path (the
// addresses below the share that the link names, joined with "/").
constexpr std::uint32_t kShareRecordVariable = 35;
constexpr ObjectId kShareRecord = Sys(12595);  // aggregate type
constexpr ObjectId kSharedEntry = Sys(12596);  // aggregate type
constexpr ObjectId kShareRecordEntry = Sys(12586);
constexpr ObjectId kSharedEntryObject = Sys(18185);
constexpr ObjectId kShareFolderPath = Sys(18141);
// The refusals of the check.
constexpr ObjectId kErrNotPermitted = Sys(505);        // an address outside the share
constexpr ObjectId kErrShareUnknown = Sys(13046);      // no share has the token
constexpr ObjectId kErrShareExpired = Sys(13047);      // past its valid-until
constexpr ObjectId kErrPasswordRequired = Sys(13048);  // no password, or a wrong one

}  // namespace JuxLib::Meta
