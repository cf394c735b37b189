// Test support may too.
constexpr JuxLib::ObjectId kFixture = JuxLib::MakeId(500, 2);
