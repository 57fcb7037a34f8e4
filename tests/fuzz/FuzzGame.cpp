#include "tests/fuzz/FuzzGame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "economy/ShopManager.h"
#include "engine/app/Debug.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/nrbf/NrbfError.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "run/RestaurantController.h"
#include "screens/ShopLoopController.h"
#include "screens/UpgradeButton.h"
#include "screens/UpgradeManager.h"
#include "screens/shop/ItemButton.h"

namespace makirun::fuzz {

namespace {

namespace fs = std::filesystem;
using Zanfor::GameState;

// A finding: says what broke (libFuzzer keeps the input) and stops.
[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

const fs::path& GameScratch() {
    static const fs::path dir =
        fs::temp_directory_path() / ("makirun-fuzz-game-" + std::to_string(::getpid()));
    return dir;
}

// An exception that a frame step caught: the engine logs it and goes on, so it would pass
// unnoticed.
class ExceptionWatch {
public:
    ExceptionWatch() {
        token_ = engine::Debug::logMessageReceived().Add(
            [](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Exception) Finding("exception in a frame: " + message);
            });
    }
    ~ExceptionWatch() { engine::Debug::logMessageReceived().Remove(token_); }

private:
    uint64_t token_ = 0;
};

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().Frame(1.0f / 60.0f);
}

// A fresh process on a fresh data folder holding `save` (none when empty) and, for the level
// target, a level file; the game scene loaded and stepped to the main menu.
bool BootGame(const std::optional<std::string_view>& save, const fs::path& level = {}) {
    engine::Engine::Reset();
    std::error_code ec;
    fs::remove_all(GameScratch(), ec);
    fs::create_directories(GameScratch());
    engine::DataFolder::SetOverride(GameScratch());
    if (save)
        std::ofstream(GameScratch() / "save.dat", std::ios::binary)
            .write(save->data(), static_cast<std::streamsize>(save->size()));
    engine::LaunchOptions::levelFile = level;
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto& scenes = engine::SceneManager::Instance();
    const auto& list = scenes.BuildList();
    const auto game = std::find(list.begin(), list.end(), "game");
    if (game == list.end()) Finding("the shipped content has no game scene");
    scenes.LoadScene(static_cast<int>(game - list.begin()));
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const Zanfor::GameManager* gm = Zanfor::GameManager::instance.Get();
        if (gm && gm->currentGameState == GameState::MAIN_MENU) return true;
    }
    return false;
}

void EndGame() {
    engine::Engine::Reset();
    engine::DataFolder::Reset();
    std::error_code ec;
    fs::remove_all(GameScratch(), ec);
}

template <class T>
std::vector<T*> Under(const char* path) {
    std::vector<T*> out;
    if (engine::GameObject* root = engine::Scene::Current().Find(path))
        root->GetComponentsInChildren<T>(out, true);
    return out;
}

int32_t Flag(const Zanfor::SaveArray& a, int32_t i) {
    return a && i >= 0 && static_cast<size_t>(i) < a->size() ? (*a)[static_cast<size_t>(i)] : 0;
}

// The record the game wrote last, as the next start will read it.
Zanfor::Save OnDisk() {
    std::ifstream in(GameScratch() / "save.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        return Zanfor::ParseSave(bytes);
    } catch (const engine::nrbf::NrbfError& e) {
        Finding(std::string("the game wrote a save it cannot read: ") + e.what());
    }
}

// The record as it stands: the live record shares its arrays with the item data, so they are
// copied to stay as they were.
Zanfor::Save Snapshot() {
    Zanfor::Save s = Zanfor::SaveLoadManager::BuildRecord();
    for (Zanfor::SaveArray* a :
         {&s.unlockedTables, &s.unlockedHands, &s.unlockedSushies, &s.unlockedBoards})
        if (*a) *a = std::make_shared<std::vector<int32_t>>(**a);
    return s;
}

int32_t Balance() {
    return Zanfor::CurrencyManager::Instance().balance;
}

// One purchase attempt and the money rules around it: a purchase never pays out, never leaves
// the balance below 0, and money spent is in the save on disk with the thing bought, which
// `bought` finds by comparing the live record before the attempt with the file after it.
void Purchase(
    const std::string& what, const std::function<void()>& attempt,
    const std::function<bool(const Zanfor::Save& before, const Zanfor::Save& after)>& bought) {
    const int32_t before = Balance();
    const Zanfor::Save record = Snapshot();
    attempt();
    const int32_t after = Balance();
    if (after > before)
        Finding(what + ": a purchase paid out " + std::to_string(before) + " -> " +
                std::to_string(after));
    if (after == before) return;
    if (after < 0)
        Finding(what + ": the balance went below 0: " + std::to_string(before) + " -> " +
                std::to_string(after));
    const Zanfor::Save file = OnDisk();
    if (file.Balance != after)
        Finding(what + ": the save holds " + std::to_string(file.Balance) + ", the balance is " +
                std::to_string(after));
    if (!bought(record, file))
        Finding(what + ": " + std::to_string(before - after) +
                " spent, nothing bought in the save");
}

void TryUpgrades() {
    using Zanfor::UpgradeButton;
    for (UpgradeButton* b : Under<UpgradeButton>("/Canvas")) {
        const bool income = b->_upgradeType == UpgradeButton::UpgradeType::Income;
        auto raised = [income](const Zanfor::Save& before, const Zanfor::Save& after) {
            return income ? after.SushiValue > before.SushiValue
                          : after.PlayerStartSize > before.PlayerStartSize;
        };
        const std::string name = income ? "income upgrade" : "size upgrade";
        for (int tap = 0; tap < 3; ++tap)
            Purchase(
                name + " button",
                [b] {
                    if (engine::Button* button = b->_button.Get()) button->Click();
                },
                raised);
        // The manager refuses a cost beyond the balance, whoever asks.
        Purchase(
            name + " beyond the balance",
            [income] {
                const int32_t cost = Balance() == INT32_MAX ? INT32_MAX : Balance() + 1;
                if (income)
                    Zanfor::UpgradeManager::Instance().IncomeUpgrade(cost);
                else
                    Zanfor::UpgradeManager::Instance().SushiUpgrade(cost);
            },
            raised);
    }
}

void TryTables() {
    using Zanfor::RestaurantController;
    const Zanfor::LevelManager* lm = Zanfor::LevelManager::instance.Get();
    const Zanfor::BaseLevel* level = lm ? lm->CurrentLevel.Get() : nullptr;
    if (!level) return;
    std::vector<RestaurantController*> bistros;
    level->gameObject().GetComponentsInChildren<RestaurantController>(bistros, true);
    for (RestaurantController* bistro : bistros) {
        engine::Ref<RestaurantController> live(bistro);
        for (int32_t i = -1; i <= RestaurantController::kTableCount; ++i) {
            auto table = [i](const Zanfor::Save& before, const Zanfor::Save& after) {
                return Flag(before.unlockedTables, i) != 1 && Flag(after.unlockedTables, i) == 1;
            };
            const std::string name = "bistro table " + std::to_string(i);
            // The offer the player sees, then the purchase itself.
            Purchase(
                name + " button",
                [&live, i] {
                    RestaurantController* b = live.Get();
                    if (!b || i < 0 || static_cast<size_t>(i) >= b->moneyButtons.size()) return;
                    engine::GameObject* go = b->moneyButtons[static_cast<size_t>(i)].Get();
                    if (!go || !go->activeSelf()) return;
                    if (auto* button = go->GetComponent<engine::Button>()) button->Click();
                },
                table);
            Purchase(
                name,
                [&live, i] {
                    if (RestaurantController* b = live.Get()) b->BuyTable(i);
                },
                table);
        }
    }
}

// Cosmetic items cost nothing: the money stays, and an unlock is in the save at once.
void TryItems() {
    using Zanfor::ItemButton;
    using Zanfor::ItemType;
    for (ItemButton* item : Under<ItemButton>("/Canvas")) {
        engine::Ref<ItemButton> live(item);
        const ItemType kind = item->itemType;
        const int32_t id = item->buttonID;
        const std::string look = item->Look();
        const int32_t before = Balance();
        if (look == "ad") {
            if (kind == ItemType::hand) item->UnlockHand();
            if (kind == ItemType::sushi) item->UnlockSushi();
            if (kind == ItemType::board) item->UnlockBoard();
            const Zanfor::Save file = OnDisk();
            const Zanfor::SaveArray& flags = kind == ItemType::hand    ? file.unlockedHands
                                             : kind == ItemType::sushi ? file.unlockedSushies
                                                                       : file.unlockedBoards;
            if (Flag(flags, id) != 1)
                Finding("item " + std::to_string(id) + " unlocked but not in the save");
        } else if (look == "use") {
            if (kind == ItemType::hand) item->SelectHand();
            if (kind == ItemType::sushi) item->SelectSushi();
            if (kind == ItemType::board) item->SelectBoard();
        }
        if (Balance() != before) Finding("a cosmetic item changed the balance");
        Frames(1);
        if (!live) Finding("an item button went away when pressed");
    }
}

void TryProducts() {
    Zanfor::Shop::ShopManager* shop = Zanfor::Shop::ShopManager::instance.Get();
    if (!shop || !shop->isActive || !shop->productsByCategory) return;
    for (const auto& [kind, products] : *shop->productsByCategory)
        for (const Zanfor::Shop::ProductRef& product : products) {
            const int32_t owned = shop->OwnedCount(*product);
            // Owned counts live for the session, so the record of this purchase is the count.
            Purchase(
                "product " + product->Title(), [&] { shop->TryPurchase(product); },
                [&](const Zanfor::Save&, const Zanfor::Save&) {
                    return shop->OwnedCount(*product) == owned + 1;
                });
        }
}

// The level-complete screen of the save's level: its gauge, and the offer where one comes,
// taken or declined.
void TryOffer(bool take) {
    Zanfor::GameManager& gm = Zanfor::GameManager::Instance();
    const int32_t before = Balance();
    gm.ChangeState(GameState::END_GAME_COMPLETE);
    Frames(165);
    for (Zanfor::ShopLoopController* loop : Under<Zanfor::ShopLoopController>("/Canvas")) {
        engine::GameObject* panel = loop->_getPanel.Get();
        if (!panel || !panel->activeInHierarchy()) continue;
        const Zanfor::Save record = Snapshot();
        engine::Button* button = (take ? loop->_getButton : loop->_getPanelCloseButton).Get();
        if (button) button->Click();
        Frames(2);
        if (take && button) {
            const Zanfor::Save file = OnDisk();
            auto count = [](const Zanfor::Save& s) {
                int64_t n = 0;
                for (const auto* a : {&s.unlockedHands, &s.unlockedSushies, &s.unlockedBoards})
                    if (*a) n += std::count(a->get()->begin(), a->get()->end(), 1);
                return n;
            };
            if (count(file) < count(record)) Finding("taking an offer lost an unlocked item");
        }
    }
    if (Balance() != before) Finding("the level-complete screen changed the balance");
    gm.ChangeState(GameState::MAIN_MENU);
    Frames(2);
}

// A moment of play with whatever was bought: tap to start, steer from side to side.
void Play(int frames) {
    Zanfor::GameManager& gm = Zanfor::GameManager::Instance();
    gm.ChangeState(GameState::PLAY);
    for (int i = 0; i < frames; ++i) {
        if (i % 40 == 0) engine::Input::FeedStick((i / 40) % 2 ? -1.0f : 1.0f);
        Frames(1);
    }
    engine::Input::FeedStick(0.0f);
}

// Bytes that are no save are read as the fields of one, most of them within what play reaches:
// a mutated stream mostly breaks the reader, and the purchases need a record the game accepts.
std::string FieldsAsSave(const uint8_t* data, size_t size) {
    size_t at = 0;
    auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    auto word = [&] {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    };
    auto flags = [&](size_t length) -> Zanfor::SaveArray {
        if (length == 0xff) return nullptr;
        auto a = std::make_shared<std::vector<int32_t>>(length % 24);
        const uint32_t bits = word();
        for (size_t i = 0; i < a->size(); ++i) (*a)[i] = static_cast<int32_t>((bits >> i) & 1);
        return a;
    };
    const uint8_t raw = byte();  // which fields take their four bytes as they are
    Zanfor::Save s;
    s.Version = "1.3.0";
    const uint32_t level = word(), balance = word(), sizeBits = word(), value = word();
    s.LevelId = raw & 1 ? static_cast<int32_t>(level) : static_cast<int32_t>(1 + level % 64);
    s.Balance = raw & 2 ? static_cast<int32_t>(balance) : static_cast<int32_t>(balance % 100000);
    float size32 = 0;
    std::memcpy(&size32, &sizeBits, sizeof size32);
    s.PlayerStartSize = raw & 4 ? size32 : 1.0f + 0.25f * static_cast<float>(sizeBits % 40);
    s.SushiValue = raw & 8 ? static_cast<int32_t>(value) : static_cast<int32_t>(1 + value % 24);
    s.AudioMode = raw >> 4 & 1;
    s.VibrationMode = raw >> 5 & 1;
    s.TutorialMode = raw >> 6 & 1;
    s.unlockedTables = flags(byte());
    s.unlockedHands = flags(byte());
    s.unlockedSushies = flags(byte());
    s.unlockedBoards = flags(byte());
    const std::vector<uint8_t> bytes = Zanfor::SerializeSave(s);
    return {bytes.begin(), bytes.end()};
}

// Bytes that are no JSON are read as edits of a shipped level: numbers set, entries of its lists
// of objects dropped or doubled. Mutated text mostly breaks the reader or the level's checks; edits
// keep its shape, so more inputs are played.
std::string EditsOfALevel(const uint8_t* data, size_t size) {
    static const std::vector<engine::Json> levels = [] {
        std::vector<fs::path> files;
        for (const auto& e :
             fs::directory_iterator(fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<engine::Json> out;
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            out.push_back(engine::ParseJsonText<engine::Json>(text, true));
        }
        return out;
    }();
    size_t at = 0;
    auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    engine::Json level = levels[byte() % levels.size()];
    for (int edit = 0; edit < 16 && at + 7 <= size; ++edit) {
        std::vector<engine::Json*> numbers;
        std::vector<std::pair<engine::Json*, size_t>> entries;
        std::function<void(engine::Json&)> walk = [&](engine::Json& j) {
            if (j.is_number()) numbers.push_back(&j);
            // Lists of objects (children, components, points); a vector's numbers stay three.
            if (j.is_array())
                for (size_t i = 0; i < j.size(); ++i)
                    if (j[i].is_object()) entries.emplace_back(&j, i);
            if (j.is_structured())
                for (auto& child : j) walk(child);
        };
        walk(level);
        const uint8_t op = byte();
        const uint16_t which = static_cast<uint16_t>(byte() | byte() << 8);
        int32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<int32_t>(byte()) << (8 * i);
        if (op % 4 < 2 && !numbers.empty()) {
            engine::Json& n = *numbers[which % numbers.size()];
            // Mostly a step from the authored value; now and then any value at all.
            if (op % 4 == 1)
                n = n.is_number_integer() ? engine::Json(value) : engine::Json(value / 1000.0);
            else if (n.is_number_integer())
                n = n.get<int64_t>() + static_cast<int16_t>(value);
            else
                n = n.get<double>() + static_cast<int16_t>(value) / 64.0;
        } else if (!entries.empty()) {
            auto [array, i] = entries[which % entries.size()];
            if (op % 4 == 2)
                array->erase(i);
            else if (array->size() < 64) {
                const engine::Json copy = (*array)[i];
                array->insert(array->begin() + static_cast<std::ptrdiff_t>(i), copy);
            }
        }
    }
    return level.dump();
}

}  // namespace

void FuzzGameSave(const uint8_t* data, size_t size) {
    const ExceptionWatch watch;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        (void)Zanfor::ParseSave({data, size});
    } catch (const engine::nrbf::NrbfError&) {
        bytes = FieldsAsSave(data, size);
    }
    if (!BootGame(bytes)) Finding("the game did not reach the main menu");
    // A record the game refused was moved aside; the player starts fresh either way.
    TryUpgrades();
    TryTables();
    TryItems();
    TryProducts();
    uint8_t parity = 0;
    for (size_t i = 0; i < size; ++i) parity ^= data[i];
    TryOffer(parity & 1);
    TryUpgrades();
    Play(60);
    EndGame();
}

void FuzzLevel(const uint8_t* data, size_t size) {
    const ExceptionWatch watch;
    // A file name of its own for every input: the level manager keeps the last file it read.
    static int n = 0;
    const fs::path dir = GameScratch().string() + "-levels";
    fs::create_directories(dir);
    const fs::path file = dir / ("Fuzzed" + std::to_string(n++ % 2) + ".json");
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)engine::ParseJsonText<engine::Json>(text, true);
    } catch (const engine::JsonTextError&) {
        text = EditsOfALevel(data, size);
    }
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!BootGame(std::nullopt, file)) Finding("the game did not reach the main menu");
    // A level the reader refused leaves the menu without a level; the game must go on.
    Play(300);
    EndGame();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace makirun::fuzz
