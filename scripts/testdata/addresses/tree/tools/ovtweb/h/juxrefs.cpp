// Generated from the table: the one place that binds.
CJuxObjectCache* JuxRef_plain() { return BindObject<500, 1>(); }
inline constexpr JuxLib::ObjectId JuxId_plain = JuxLib::MakeId(500, 1);
