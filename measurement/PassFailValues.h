#pragma once

#include <string>

/// What a reading is judged against. The upper limit lies inside the range, the lower limit outside.
struct Limits {
    float lower = 0;
    float upper = 0;
    bool passInside = true;

    /// A missing reading always fails. Over range and under range count as the numbers that stand for them.
    bool passes(float value) const;
};

/// A quantity that has limits: its name in the settings store and in text keys, and its limits until the user sets any.
struct LimitSetting {
    const char* name;
    Limits defaults;
};

/// The user's limits, kept in the settings store. Both models share them.
class PassFailValues {
public:
    static constexpr LimitSetting F{"f", {45, 65}};
    static constexpr LimitSetting ACA{"aca", {0, 400}};
    static constexpr LimitSetting ACV{"acv", {0, 2000}};
    static constexpr LimitSetting P{"p", {0, 800000}};
    static constexpr LimitSetting S{"s", {0, 800000}};
    static constexpr LimitSetting Q{"q", {0, 800000}};
    static constexpr LimitSetting PF{"pf", {-1, 1}};
    static constexpr LimitSetting PA{"pa", {0, 360}};

    /// So many decimals of a limit are stored.
    static constexpr int DECIMALS = 6;

    /// `limits` itself, unless an entry of that name with three pieces is stored. Its limits are read as far as they
    /// are decimal numbers, or as 0; a lower at or above the upper passes nothing inside.
    static Limits getValues(const std::string& name, Limits limits);
    /// False when they could not be stored, and the limits before them stay in force.
    [[nodiscard]] static bool setValues(const std::string& name, Limits limits);

    static Limits get(const LimitSetting& setting) { return getValues(setting.name, setting.defaults); }
    [[nodiscard]] static bool set(const LimitSetting& setting, Limits limits) {
        return setValues(setting.name, limits);
    }

    // The same by quantity.

    static Limits getF() { return get(F); }
    static Limits getACA() { return get(ACA); }
    static Limits getACV() { return get(ACV); }
    static Limits getP() { return get(P); }
    static Limits getS() { return get(S); }
    static Limits getQ() { return get(Q); }
    static Limits getPF() { return get(PF); }
    static Limits getPA() { return get(PA); }

    [[nodiscard]] static bool setF(Limits limits) { return set(F, limits); }
    [[nodiscard]] static bool setACA(Limits limits) { return set(ACA, limits); }
    [[nodiscard]] static bool setACV(Limits limits) { return set(ACV, limits); }
    [[nodiscard]] static bool setP(Limits limits) { return set(P, limits); }
    [[nodiscard]] static bool setS(Limits limits) { return set(S, limits); }
    [[nodiscard]] static bool setQ(Limits limits) { return set(Q, limits); }
    [[nodiscard]] static bool setPF(Limits limits) { return set(PF, limits); }
    [[nodiscard]] static bool setPA(Limits limits) { return set(PA, limits); }

    // Harmonics, which no page judges.

    static Limits getHarmACA() { return get(HARM_ACA); }
    static Limits getHarmACV() { return get(HARM_ACV); }
    static Limits getHarmTHDR() { return get(HARM_THDR); }
    static Limits getHarmTHDF() { return get(HARM_THDF); }
    static Limits getHarmACA(int order) { return getValues(levelOf(HARM_ACA, order), HARM_ACA.defaults); }
    static Limits getHarmACV(int order) { return getValues(levelOf(HARM_ACV, order), HARM_ACV.defaults); }
    static Limits getHarmACARate(int order) { return getValues(rateOf(HARM_ACA, order), PERCENT); }
    static Limits getHarmACVRate(int order) { return getValues(rateOf(HARM_ACV, order), PERCENT); }

    [[nodiscard]] static bool setHarmACA(Limits limits) { return set(HARM_ACA, limits); }
    [[nodiscard]] static bool setHarmACV(Limits limits) { return set(HARM_ACV, limits); }
    [[nodiscard]] static bool setHarmTHDR(Limits limits) { return set(HARM_THDR, limits); }
    [[nodiscard]] static bool setHarmTHDF(Limits limits) { return set(HARM_THDF, limits); }
    [[nodiscard]] static bool setHarmACA(int order, Limits limits) {
        return setValues(levelOf(HARM_ACA, order), limits);
    }
    [[nodiscard]] static bool setHarmACV(int order, Limits limits) {
        return setValues(levelOf(HARM_ACV, order), limits);
    }
    [[nodiscard]] static bool setHarmACARate(int order, Limits limits) {
        return setValues(rateOf(HARM_ACA, order), limits);
    }
    [[nodiscard]] static bool setHarmACVRate(int order, Limits limits) {
        return setValues(rateOf(HARM_ACV, order), limits);
    }

private:
    static constexpr Limits PERCENT{0, 100};
    static constexpr LimitSetting HARM_ACA{"harm.aca", ACA.defaults};
    static constexpr LimitSetting HARM_ACV{"harm.acv", ACV.defaults};
    static constexpr LimitSetting HARM_THDR{"harm.thdr", PERCENT};
    static constexpr LimitSetting HARM_THDF{"harm.thdf", PERCENT};

    static std::string levelOf(const LimitSetting& harmonics, int order);
    static std::string rateOf(const LimitSetting& harmonics, int order);
};
