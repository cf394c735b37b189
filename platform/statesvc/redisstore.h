// RedisStore: entries kept by a Redis server, so that several services on
// several machines serve one store. An entry's validity is its Redis key's
// expiry, so Redis drops what expires. Request threads take connections
// from a pool; a connection that fails is dropped and the next call opens a
// new one.
#pragma once

#include "statesvc/entrystore.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

class RedisStore : public EntryStore {
 public:
  // Null with *error set when no connection to HOST:PORT can be opened.
  static std::unique_ptr<RedisStore> Open(const std::string& host, int port, std::string* error);
  ~RedisStore() override;

  StoreOutcome Add(const EntryName& name, SharedValue value, std::int64_t validity) override;
  StoreOutcome Fetch(const EntryName& name, SharedValue* value) override;
  StoreOutcome Extend(const EntryName& name, std::int64_t validity) override;
  StoreOutcome Remove(const EntryName& name) override;
  StoreOutcome Take(const EntryName& name, SharedValue* value) override;

 private:
  struct ContextFree {
    void operator()(redisContext* context) const;
  };
  struct ReplyFree {
    void operator()(redisReply* reply) const;
  };
  using Context = std::unique_ptr<redisContext, ContextFree>;
  using Reply = std::unique_ptr<redisReply, ReplyFree>;

  RedisStore(std::string host, int port);

  Context Connect() const;
  // One command; null when the connection failed or Redis answered an error.
  Reply Run(std::initializer_list<std::string_view> arguments);

  const std::string host_;
  const int port_;
  std::mutex idle_mutex_;
  std::vector<Context> idle_;
};
