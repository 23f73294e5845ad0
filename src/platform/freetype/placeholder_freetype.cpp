// Placeholder until this backend lands.
namespace tsumugi::platform {}
