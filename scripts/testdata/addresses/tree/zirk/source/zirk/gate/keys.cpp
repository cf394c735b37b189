// A local id: the check refuses it (a comment may name MakeId(1001, 1)).
/* So may a block comment: JuxLib::MakeId(1001, 2). */
namespace {
// The key, named by number instead of through the table.
constexpr JuxLib::ObjectId kKey = JuxLib::MakeId(1001, 1);
}  // namespace
