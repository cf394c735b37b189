// One name of each kind the rules refuse; the check must name every one.
namespace fixture_names {

constexpr int maxCount = 3;

struct counter_state {
  int Count = 0;
};

int add_one(int someValue) {
  int localTotal = someValue + maxCount;
  return localTotal;
}

}  // namespace fixture_names
