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

    /// `limits` itself, unless a usable entry of that name is stored.
    static Limits getValues(const std::string& name, Limits limits);
    static void setValues(const std::string& name, Limits limits);

    static Limits get(const LimitSetting& setting) { return getValues(setting.name, setting.defaults); }
    static void set(const LimitSetting& setting, Limits limits) { setValues(setting.name, limits); }

    // The same by quantity.

    static Limits getF() { return get(F); }
    static Limits getACA() { return get(ACA); }
    static Limits getACV() { return get(ACV); }
    static Limits getP() { return get(P); }
    static Limits getS() { return get(S); }
    static Limits getQ() { return get(Q); }
    static Limits getPF() { return get(PF); }
    static Limits getPA() { return get(PA); }

    static void setF(Limits limits) { set(F, limits); }
    static void setACA(Limits limits) { set(ACA, limits); }
    static void setACV(Limits limits) { set(ACV, limits); }
    static void setP(Limits limits) { set(P, limits); }
    static void setS(Limits limits) { set(S, limits); }
    static void setQ(Limits limits) { set(Q, limits); }
    static void setPF(Limits limits) { set(PF, limits); }
    static void setPA(Limits limits) { set(PA, limits); }

    // Harmonics, which no page judges.

    static Limits getHarmACA() { return get(HARM_ACA); }
    static Limits getHarmACV() { return get(HARM_ACV); }
    static Limits getHarmTHDR() { return get(HARM_THDR); }
    static Limits getHarmTHDF() { return get(HARM_THDF); }
    static Limits getHarmACA(int order) { return getValues(levelOf(HARM_ACA, order), HARM_ACA.defaults); }
    static Limits getHarmACV(int order) { return getValues(levelOf(HARM_ACV, order), HARM_ACV.defaults); }
    static Limits getHarmACARate(int order) { return getValues(rateOf(HARM_ACA, order), PERCENT); }
    static Limits getHarmACVRate(int order) { return getValues(rateOf(HARM_ACV, order), PERCENT); }

    static void setHarmACA(Limits limits) { set(HARM_ACA, limits); }
    static void setHarmACV(Limits limits) { set(HARM_ACV, limits); }
    static void setHarmTHDR(Limits limits) { set(HARM_THDR, limits); }
    static void setHarmTHDF(Limits limits) { set(HARM_THDF, limits); }
    static void setHarmACA(int order, Limits limits) { setValues(levelOf(HARM_ACA, order), limits); }
    static void setHarmACV(int order, Limits limits) { setValues(levelOf(HARM_ACV, order), limits); }
    static void setHarmACARate(int order, Limits limits) { setValues(rateOf(HARM_ACA, order), limits); }
    static void setHarmACVRate(int order, Limits limits) { setValues(rateOf(HARM_ACV, order), limits); }

private:
    static constexpr Limits PERCENT{0, 100};
    static constexpr LimitSetting HARM_ACA{"harm.aca", ACA.defaults};
    static constexpr LimitSetting HARM_ACV{"harm.acv", ACV.defaults};
    static constexpr LimitSetting HARM_THDR{"harm.thdr", PERCENT};
    static constexpr LimitSetting HARM_THDF{"harm.thdf", PERCENT};

    static std::string levelOf(const LimitSetting& harmonics, int order);
    static std::string rateOf(const LimitSetting& harmonics, int order);
};
