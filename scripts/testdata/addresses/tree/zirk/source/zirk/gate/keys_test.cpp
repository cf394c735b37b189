// Tests may build fixture objects of their own.
constexpr JuxLib::ObjectId kFixture = JuxLib::MakeId(500, 1);
