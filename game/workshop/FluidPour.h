#pragma once

namespace game {

// The arithmetic of one hold-to-charge filling (fuel, premium fuel, engine oil or coolant): litres
// flow toward the container's capacity, the amount owed grows with them, and each step hands out
// only what that step costs. The balance is debited by these step amounts, never rebuilt from a
// balance seen earlier, so a balance changed elsewhere during the pour is never charged twice.
class FluidPour {
  public:
    // `startLitres` in the container of `capacity` litres; `unitPrice` per litre. Money is paid in
    // whole units (the owed amount rounded, halves to even); premium money is not rounded.
    void Begin(float startLitres, float capacity, float unitPrice, bool wholeUnits);

    // Pours at most `litres` (never past the capacity); returns the litres poured.
    float Pour(float litres);
    // What the poured litres cost since the last call: the amount to take off the balance now.
    double TakeStepDebit();

    bool IsFull() const { return startLitres_ + poured_ >= capacity_; }
    float StartLitres() const { return startLitres_; }
    float Capacity() const { return capacity_; }
    float Total() const { return startLitres_ + poured_; }  // litres in the container
    float Poured() const { return poured_; }                // litres since Begin
    double Owed() const { return owed_; }                   // amount since Begin
    double Debited() const { return debited_; }             // amount handed out since Begin
    float UnitPrice() const { return unitPrice_; }

    // The fuel pump's unit price with the fuel discount: the bonus percent taken off in whole
    // numbers, as the price list shows it (13 at 25 % is 13 - 325 / 100 = 10).
    static int DiscountedUnitPrice(int unitPrice, int bonusPercent);
    // A tank's content as the pump's counter starts from it: whole litres, halves to even.
    static float CounterStart(float litres);

  private:
    float startLitres_ = 0.0f;  // L
    float capacity_ = 0.0f;     // L
    float unitPrice_ = 0.0f;    // money per L
    bool wholeUnits_ = true;
    float poured_ = 0.0f;  // L
    double owed_ = 0.0;    // money
    double debited_ = 0.0;  // money
};

}  // namespace game
