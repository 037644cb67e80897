/*
 * Holds the program's single generator state in a function-local static and seeds it lazily. Each
 * public read or draw first calls Ensure_Seeded, which seeds only once: from the seed variable
 * when it parses, else from the process id, a system random number and the clock. SetSeed and
 * Reseed replace that state directly. Draw advances the state with Next_State, and the
 * RandomInteger overloads scale a draw into a range using exact 64-bit integer arithmetic.
 */
#include "Common/Core/UniformLaw.h"

#include "Common/Core/Exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <cstdlib>

namespace {

// seed is the starting value kept for reporting, while state advances with each draw. message
// keeps a bad-variable error so that later Initialize calls return it again.
struct GeneratorState {
    bool seeded = false;
    bool fixed = false;
    std::int32_t seed = 1;
    std::int32_t state = 1;
    QString message;
};

GeneratorState& Generator() {
    static GeneratorState generator;
    return generator;
}

void Ensure_Seeded() {
    auto& g = Generator();
    if (g.seeded)
        return;
    g.seeded = true;
    // When the text does not parse, the message is kept and the seed falls back to the clock
    // below.
    if (qEnvironmentVariableIsSet(UniformLaw::Seed_Variable)) {
        std::int32_t seed = 0;
        g.message = UniformLaw::Parse_Seed(qEnvironmentVariable(UniformLaw::Seed_Variable), seed);
        if (g.message.isEmpty()) {
            g.fixed = true;
            g.seed = g.state = seed;
            return;
        }
    }
    const auto process = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
    const auto tick = static_cast<std::uint32_t>(QDeadlineTimer::current().deadline());
    // The pid and tick are cut to 32 bits before mixing.
    g.seed = g.state = UniformLaw::Default_Seed(process, QRandomGenerator::system()->generate(), tick);
}

} // namespace

QString UniformLaw::Reseed() {
    // A fresh default state clears seeded, fixed and message, so Initialize seeds again as if at
    // start.
    Generator() = GeneratorState();
    return Initialize();
}

QString UniformLaw::Initialize() {
    Ensure_Seeded();
    return Generator().message;
}

std::int32_t UniformLaw::Default_Seed(std::uint32_t process, std::uint32_t system, std::uint32_t tick) {
    // The shift drops the top 8 bits of system. For example, process 0x10, system 1 and tick 0
    // give 0x110, which is 272. The signed result can be negative, so its absolute value is taken
    // in 64 bits, and the remainder lies in 0 .. 2147483646.
    const auto dividend = static_cast<std::int32_t>((process | (system << 8)) ^ tick);
    const auto remainder = static_cast<std::int32_t>(std::llabs(std::int64_t(dividend)) % Modulus);
    return remainder < First_State ? First_State : remainder;
}

QString UniformLaw::Parse_Seed(const QString& text, std::int32_t& seed) {
    bool ok = false;
    // Reading the value as 64 bits lets values beyond the 32-bit range fail the range test instead
    // of the conversion; base 10 rejects forms such as "0x10".
    const auto value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < First_State || value > Last_State)
        return QStringLiteral("The random seed \"%1\" given in %2 is not a whole number from %3 to %4; "
                              "a seed from the clock is used instead.")
            .arg(text, QString::fromLatin1(Seed_Variable))
            .arg(First_State)
            .arg(Last_State);
    seed = static_cast<std::int32_t>(value);
    return {};
}

void UniformLaw::SetSeed(std::int64_t seed) {
    // The range is checked before the state is touched, so a bad seed leaves the generator as it
    // was.
    if (seed < First_State || seed > Last_State)
        throw Range_Error(
            QStringLiteral("Range check error: the seed %1 is outside %2 .. %3 in UniformLaw.SetSeed")
                .arg(seed)
                .arg(First_State)
                .arg(Last_State));
    auto& g = Generator();
    // Setting seeded keeps a later Ensure_Seeded from replacing the fixed seed with a clock seed.
    g.seeded = true;
    g.fixed = true;
    g.seed = g.state = static_cast<std::int32_t>(seed);
}

bool UniformLaw::Seed_Is_Fixed() {
    Ensure_Seeded();
    return Generator().fixed;
}

std::int32_t UniformLaw::Seed() {
    Ensure_Seeded();
    return Generator().seed;
}

std::int32_t UniformLaw::State() {
    Ensure_Seeded();
    return Generator().state;
}

std::int32_t UniformLaw::Draw() {
    Ensure_Seeded();
    auto& g = Generator();
    g.state = Next_State(g.state);
    return g.state;
}

namespace {

// floor((state - 1) / 2147483646 * n) + 1, exactly, for n in 1 .. 2^32.
std::int64_t Scaled(std::int32_t state, std::int64_t n) {
    // The product stays below 2^63 because state - 1 is below 2^31 and n is at most 2^32. For
    // example, state 2147483646 with n = 6 gives 2147483645 * 6 / 2147483646 = 5, plus 1, which is
    // 6.
    return (std::int64_t(state) - 1) * n / (UniformLaw::Modulus - 1) + 1;
}

} // namespace

std::int32_t UniformLaw::RandomInteger(std::int32_t n) {
    if (n < 1)
        throw Range_Error(
            QStringLiteral("Range check error: %1 is below 1 in UniformLaw.RandomInteger").arg(n));
    return static_cast<std::int32_t>(Scaled(Draw(), n));
}

std::int32_t UniformLaw::RandomInteger(std::int32_t first, std::int32_t last) {
    if (last < first)
        throw Range_Error(
            QStringLiteral("Range check error: empty range %1 .. %2 in UniformLaw.RandomInteger")
                .arg(first)
                .arg(last));
    // n is computed in 64 bits, so the full range from the lowest to the highest int32 gives 2^32
    // without overflow.
    const std::int64_t n = std::int64_t(last) - first + 1;
    return static_cast<std::int32_t>(first + Scaled(Draw(), n) - 1);
}

double UniformLaw::RandomReal() {
    // Draw returns 1 .. Modulus - 1, so the quotient is never 0 or 1.
    return double(Draw()) / double(Modulus);
}
