#pragma once

#include "dataservice/Types.h"
#include "platform/Event.h"
#include "shell/contract/CombinationWindow.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace controls {
class Grid;
class StatusBar;
} // namespace controls
namespace orvik::objects {
class Application;
class CombinationResultBuilder;
class CombinationResultItem;
class CombinationResultItems;
class CombinationResultList;
} // namespace orvik::objects
namespace shell::contract {
class DialogLanguage;
}

namespace property {

/// The window that combines the latest results of the designation, composition, advanced composition
/// and property searches: the user ticks which take part, the shared builder intersects them, and
/// every designation found by all of them is listed. Each showing reads the builder's state afresh.
/// Choosing a row raises MaterialSelected with that steel. Made once by the main window (a window of
/// its own, not modal); errors of the builder go to the error window of the services.
class frmErgebniskombination : public shell::contract::CombinationWindow {
    Q_OBJECT

public:
    explicit frmErgebniskombination(QWidget* parent = nullptr);
    ~frmErgebniskombination() override;

    void setApplication(std::shared_ptr<orvik::objects::Application> application) override;
    void
    setCombinationResultBuilder(std::shared_ptr<orvik::objects::CombinationResultBuilder> builder) override;
    void setDialogLanguage(shell::contract::DialogLanguage* relay) override;
    void setServices(const shell::contract::WindowServices& services) override { m_services = services; }
    /// Closes the window for good (at shutdown).
    void CloseDialog() override;

    /// The material numbers of steels in countries, in their order; by default the application's.
    using MaterialNumberSource =
        std::function<std::vector<std::string>(const std::vector<orvik::dataservice::SteelInCountry>& pairs)>;
    void setMaterialNumberSource(MaterialNumberSource source) { m_materialNumberSource = std::move(source); }
    /// What a long combination tells its progress to (see CombinationResultBuilder::Build); by
    /// default a progress window with a cancel button, made once the combination has run 300 ms.
    using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Column { ColDesignation, ColMaterialNo, ColEmpty1, ColEmpty2, ColKey, ColOrder, ColumnCount };

    void InitResultGrid();
    void ShowBuilderState();
    void BuildAndShow();
    void SelectCurrentResult();
    void combineClicked();
    void updateCombineButton();
    void adjustCaptions();
    void clearGrid();
    /// The designation takes the width the material number leaves.
    void fitColumns();
    /// The texts of the row of the item at `source` in the list shown (GridModel::RowSource).
    void fillRow(int source, std::vector<QString>& cells);
    /// The material number of `item`, at `source`; those of the items about it not read yet are
    /// read with it, in one lookup, and kept.
    [[nodiscard]] QString materialNumber(const orvik::objects::CombinationResultItem& item, int source);

    QGroupBox* m_fraCombination = nullptr;
    QLabel* m_label1 = nullptr;
    std::array<QCheckBox*, 4> m_chkResult{};
    QPushButton* m_cmdCombine = nullptr;
    QGroupBox* m_fraResult = nullptr;
    controls::Grid* m_grdResult = nullptr;
    controls::StatusBar* m_statusBar = nullptr;

    std::shared_ptr<orvik::objects::Application> m_application;
    std::shared_ptr<orvik::objects::CombinationResultBuilder> m_builder;
    std::shared_ptr<orvik::objects::CombinationResultList> m_list;
    /// The items the grid shows, as the list was when they were shown.
    std::shared_ptr<const orvik::objects::CombinationResultItems> m_shown;
    QPointer<shell::contract::DialogLanguage> m_relay;
    QMetaObject::Connection m_afterChange;
    shell::contract::WindowServices m_services;
    platform::Subscription m_reseted;
    platform::Subscription m_thrown;
    MaterialNumberSource m_materialNumberSource;
    Progress m_progress;
    /// The material numbers of the combination shown, read once as rows are read: each showing lists
    /// it again.
    struct SteelInCountryHash {
        std::size_t operator()(const std::pair<std::string, std::int32_t>& key) const noexcept {
            return std::hash<std::string>{}(key.first) ^
                   (std::hash<std::int32_t>{}(key.second) * 0x9e3779b97f4a7c15ULL);
        }
    };
    // Hashed: a combination of half a million rows looks each row's number up.
    std::unordered_map<std::pair<std::string, std::int32_t>, QString, SteelInCountryHash> m_materialNumbers;
};

} // namespace property
