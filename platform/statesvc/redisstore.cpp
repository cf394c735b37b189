#include "statesvc/redisstore.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>

#include <algorithm>

namespace {

constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};
// Beside other users of the same Redis.
constexpr std::string_view kKeyPrefix = "ovtstatesvc:";

std::string RedisKey(const EntryName& name) { return std::string(kKeyPrefix) + JoinedName(name); }

// Redis refuses an expiry of 0 seconds: such an entry lives one second.
std::string ExpirySeconds(std::int64_t validity) {
  return std::to_string(std::max<std::int64_t>(validity, 1));
}

}  // namespace

void RedisStore::ContextFree::operator()(redisContext* context) const { redisFree(context); }
void RedisStore::ReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }

std::unique_ptr<RedisStore> RedisStore::Open(const std::string& host, int port,
                                             std::string* error) {
  std::unique_ptr<RedisStore> store(new RedisStore(host, port));
  Reply pong = store->Run({"PING"});
  if (!pong) {
    *error = fmt::format("cannot reach Redis at {}:{}", host, port);
    return nullptr;
  }
  return store;
}

RedisStore::RedisStore(std::string host, int port) : host_(std::move(host)), port_(port) {}

RedisStore::~RedisStore() = default;

RedisStore::Context RedisStore::Connect() const {
  Context context(redisConnectWithTimeout(host_.c_str(), port_, kConnectTimeout));
  if (!context || context->err != 0 ||
      redisSetTimeout(context.get(), kCommandTimeout) != REDIS_OK) {
    return nullptr;
  }
  return context;
}

RedisStore::Reply RedisStore::Run(std::initializer_list<std::string_view> arguments) {
  Context context;
  {
    const std::lock_guard lock(idle_mutex_);
    if (!idle_.empty()) {
      context = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!context) context = Connect();
  if (!context) return nullptr;
  std::vector<const char*> texts;
  std::vector<std::size_t> lengths;
  for (const std::string_view argument : arguments) {
    texts.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  Reply reply(static_cast<redisReply*>(redisCommandArgv(
      context.get(), static_cast<int>(texts.size()), texts.data(), lengths.data())));
  if (!reply || context->err != 0) return nullptr;  // the connection goes with it
  {
    const std::lock_guard lock(idle_mutex_);
    idle_.push_back(std::move(context));
  }
  if (reply->type == REDIS_REPLY_ERROR) return nullptr;
  return reply;
}

StoreOutcome RedisStore::Add(const EntryName& name, SharedValue value, std::int64_t validity) {
  const Reply reply = Run({"SET", RedisKey(name), *value, "EX", ExpirySeconds(validity), "NX"});
  if (!reply) return StoreOutcome::kFailed;
  return reply->type == REDIS_REPLY_NIL ? StoreOutcome::kPresent : StoreOutcome::kDone;
}

StoreOutcome RedisStore::Fetch(const EntryName& name, SharedValue* value) {
  const Reply reply = Run({"GET", RedisKey(name)});
  if (!reply) return StoreOutcome::kFailed;
  if (reply->type != REDIS_REPLY_STRING) return StoreOutcome::kMissing;
  *value = std::make_shared<const std::string>(reply->str, reply->len);
  return StoreOutcome::kDone;
}

StoreOutcome RedisStore::Take(const EntryName& name, SharedValue* value) {
  // GETDEL (Redis 6.2) reads and removes in one command.
  const Reply reply = Run({"GETDEL", RedisKey(name)});
  if (!reply) return StoreOutcome::kFailed;
  if (reply->type != REDIS_REPLY_STRING) return StoreOutcome::kMissing;
  *value = std::make_shared<const std::string>(reply->str, reply->len);
  return StoreOutcome::kDone;
}

StoreOutcome RedisStore::Extend(const EntryName& name, std::int64_t validity) {
  const Reply reply = Run({"EXPIRE", RedisKey(name), ExpirySeconds(validity)});
  if (!reply || reply->type != REDIS_REPLY_INTEGER) return StoreOutcome::kFailed;
  return reply->integer == 1 ? StoreOutcome::kDone : StoreOutcome::kMissing;
}

StoreOutcome RedisStore::Remove(const EntryName& name) {
  const Reply reply = Run({"DEL", RedisKey(name)});
  if (!reply || reply->type != REDIS_REPLY_INTEGER) return StoreOutcome::kFailed;
  return reply->integer == 1 ? StoreOutcome::kDone : StoreOutcome::kMissing;
}
